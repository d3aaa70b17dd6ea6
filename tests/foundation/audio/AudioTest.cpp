/*
 * Follows sounds from the calls that ask for them to the two scene sources that play them, one for
 * music and one for effects. QvAudioMgr stands in the middle: players and tools hand it clips, and
 * the tests read the result back from the voices of the sources. AudioTool chooses clips by event
 * name, lifecycle step or click, and GlobalAudio passes event names on to the tool beside it. The
 * sources have to exist before the manager is first asked for, and fades move only when the frame
 * loop is stepped.
 */
#include <gtest/gtest.h>

#include "foundation/audio/AudioTool.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/audio/QvAudioMgr.h"
#include "foundation/audio/QvAudioPlayer.h"
#include "foundation/context/GameContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

std::shared_ptr<AudioClip> MakeClip(std::string name, float length = 2) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

ClipConf Conf(std::string clip, float vol = 1) {
    ClipConf c;
    c.Clip = MakeClip(std::move(clip));
    c.Vol = vol;
    return c;
}
// An event entry with one set clip. Several builds the other kind, a list from which one clip is
// drawn when the event plays.
ClipTriggerStage Fixed(std::string stage, std::string clip, float vol = 1) {
    ClipTriggerStage t;
    t.Stage = std::move(stage);
    t.Conf = Conf(std::move(clip), vol);
    return t;
}
ClipTriggerStages Several(std::string stage, std::vector<std::string> clips) {
    ClipTriggerStages t;
    t.Stage = std::move(stage);
    for (auto& c : clips) t.Conf.push_back(Conf(c));
    return t;
}

// Names the clips in the order of the source's voices, which is the order they were started in, so
// tests can compare sequences as well as contents.
std::vector<std::string> Sounding(const AudioSource* s) {
    std::vector<std::string> out;
    for (const auto& v : s->Voices()) out.push_back(v.clip->name);
    return out;
}

// The two sound objects of the scene, and the manager made from them.
class AudioTest : public ::testing::Test {
protected:
    // Both sources are created before inst(), because the manager picks them up from the scene at
    // the moment it is made.
    void SetUp() override {
        music = engine::Scene::Create("BattleMusicSystem")->AddComponent<AudioSource>();
        effects = engine::Scene::Create("SoundSystem")->AddComponent<AudioSource>();
        mgr = QvAudioMgr::inst();
    }
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    QvAudioMgr* mgr = nullptr;
};

TEST_F(AudioTest, TheManagerIsMadeOnceFromTheSceneSourcesAndOutlivesTheScene) {
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->Owner()->Name(), "QvAudioMgr");
    EXPECT_TRUE(mgr->Owner()->Persistent());
    EXPECT_EQ(mgr->mBGM.Get(), music);
    EXPECT_EQ(mgr->sound(), effects);
    EXPECT_EQ(QvAudioMgr::inst(), mgr);
    // Loading an empty scene destroys both sources, while the persistent manager stays. It must
    // then report null and refuse to play, not reach for a source that is gone.
    engine::Scene::Load([] {});
    engine::FrameLoop::Step(0.016f);
    EXPECT_EQ(QvAudioMgr::inst(), mgr);
    EXPECT_EQ(mgr->sound(), nullptr);  // its sources went with the scene
    EXPECT_EQ(mgr->PlaySound(MakeClip("a"), false, 1), nullptr);
    EXPECT_EQ(mgr->PlayBGM(MakeClip("m"), 1), nullptr);
}

TEST_F(AudioTest, AManagerPlacedInTheSceneIsTaken) {
    // The manager made in SetUp has to be forgotten and its object flushed away first. Otherwise
    // inst() could still answer with it and the placed one would never be looked for.
    QvAudioMgr::Reset();
    engine::Scene::Destroy(mgr->Owner());
    engine::Scene::FlushDestroyed();
    auto* placed = engine::Scene::Create("Audio")->AddComponent<QvAudioMgr>();
    EXPECT_EQ(QvAudioMgr::inst(), placed);
    // The effects source from SetUp is still in the scene here, yet a placed manager doesn't go
    // looking for it as a made one does.
    EXPECT_EQ(placed->sound(), nullptr);  // only the sources the scene gave it
}

TEST_F(AudioTest, EffectsShareOneSourceSoStoppingOneStopsAll) {
    EXPECT_EQ(mgr->PlaySound(MakeClip("hit"), false, 0.5f), effects);
    mgr->PlaySoundByClip(MakeClip("coin"), false, 1);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"hit", "coin"}));
    // The volume belongs to the single voice, so "hit" at 0.5 and "coin" at 1 can sound together
    // on one source.
    EXPECT_FLOAT_EQ(effects->Voices()[0].volume, 0.5f);
    // The name doesn't single out a voice: stopping "hit" stops the shared source, and "coin"
    // falls silent with it.
    mgr->StopSoundByName("hit");
    EXPECT_FALSE(effects->IsPlaying());

    // Names are looked up under "sound/", so "click" finds "sound/click". A name without a
    // resource adds no voice, which leaves just the one in the list.
    engine::Resources::Add("sound/click", MakeClip("click"));
    mgr->PlaySoundByName("click", false, 1);
    mgr->PlaySoundByName("missing", false, 1);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"click"}));
}

TEST_F(AudioTest, MusicLoopsAndAMutedSourceKeepsItsVolume) {
    music->volume = 0.3f;
    music->mute = true;
    EXPECT_EQ(mgr->PlayBGM(MakeClip("theme"), 0.8f), music);
    // The 0.8 asked for is dropped while the source is muted, so 0.3 survives, but the clip still
    // starts and loops.
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->IsPlaying());
    music->mute = false;
    QvAudioPlayer player;
    player.PlayBGMByClip(MakeClip("battle"));
    // No volume was passed to the player, so it plays at full volume. The new clip replaces
    // "theme" on the source and doesn't sound beside it.
    EXPECT_FLOAT_EQ(music->volume, 1);
    EXPECT_EQ(Sounding(music), (std::vector<std::string>{"battle"}));
    player.StopBGM();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioTest, AFadeFollowsItsTimerAndStopsTheSourceWhenAsked) {
    for (bool remove : {true, false}) {
        // Starts the music again at full volume on each pass, since the pass before left it at 0
        // and perhaps stopped.
        mgr->PlayBGM(MakeClip("theme"), 1);
        mgr->VolTo("other", 0, 2, remove);  // another clip: nothing
        mgr->VolTo("theme", 0, 2, remove);
        // Ten steps of 0.1 make one second of a two-second fade from 1 to 0, so the volume stands
        // at half. Ten more end it, and only then does the remove flag decide whether the source
        // stops or plays on silently.
        for (int i = 0; i < 10; ++i) engine::FrameLoop::Step(0.1f);
        EXPECT_NEAR(music->volume, 0.5f, 1e-4f);
        for (int i = 0; i < 10; ++i) engine::FrameLoop::Step(0.1f);
        EXPECT_FLOAT_EQ(music->volume, 0);
        EXPECT_EQ(music->IsPlaying(), !remove);
    }
    // The source may go before its fade ends: the fade ends quietly with it.
    testsupport::LogCapture log;
    QvAudioMgr::AudioVolTo(effects, 0, 1, true);
    engine::Scene::Destroy(effects->Owner());
    // Twelve steps make 1.2 seconds, past the end of the one-second fade, so the stop it was asked
    // to do at the end also comes due with the source already gone.
    for (int i = 0; i < 12; ++i) engine::FrameLoop::Step(0.1f);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(AudioTest, EventSoundsTakeTheFixedEntryFirstThenARandomOne) {
    auto* tool = engine::Scene::Create("Battle")->AddComponent<AudioTool>();
    tool->EvtClips.push_back(Fixed("Walk", "walk_a"));
    tool->EvtClips.push_back(Fixed("Hurt1", "hurt_fixed", 0.7f));
    tool->EvtRamClips.push_back(Several("Hurt1", {"hurt_r1", "hurt_r2"}));
    tool->EvtRamClips.push_back(Several("CardTurn", {"turn_1", "turn_2", "turn_3"}));
    tool->EvtRamClips.push_back(Several("Empty", {}));
    // "Hurt1" stands in both lists. The fixed entry wins, brings its own volume of 0.7, and no
    // random clip is added on top.
    EXPECT_EQ(tool->PlayByEvt("Hurt1"), effects);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"hurt_fixed"}));
    EXPECT_FLOAT_EQ(effects->Voices()[0].volume, 0.7f);

    effects->Stop();
    // The draw moves the counter on before using it, so a seed of 30 gives the value for 31. A
    // result from 0 to 2 plus one names turn_1 to turn_3.
    GameContext::ramSeed = 30;
    EXPECT_EQ(tool->PlayByEvt("CardTurn"), effects);
    const std::string expected = "turn_" + std::to_string(testsupport::DrawAt(31, 0, 3) + 1);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{expected}));

    effects->Stop();
    // An event nobody listed and one whose list is empty end the same way, with null returned and
    // no voice started.
    EXPECT_EQ(tool->PlayByEvt("Nothing"), nullptr);
    EXPECT_EQ(tool->PlayByEvt("Empty"), nullptr);
    EXPECT_TRUE(effects->Voices().empty());
}

TEST_F(AudioTest, TheObjectsOwnListsPlayOnItsLifecycleAndClicks) {
    engine::SceneObject* o;
    AudioTool* tool;
    {
        // The build scope holds the object's lifecycle back until it closes. Without it the tool
        // would be enabled as soon as it was added, with its lists still empty, and "shown" would
        // not be heard.
        engine::Scene::Build build;
        o = engine::Scene::Create("Button");
        o->AddComponent<engine::Button>();
        tool = o->AddComponent<AudioTool>();
        tool->StartClips.push_back(Conf("start"));
        tool->OnEnableClips.push_back(Conf("shown"));
        tool->OnDisableClips.push_back(Conf("hidden"));
        tool->OnDestroyClips.push_back(Conf("gone"));
        tool->OnClickClips.push_back(Conf("click"));
    }
    engine::FrameLoop::Step(0.016f);
    // Enabling comes before the first start, hence "shown" ahead of "start".
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"shown", "start"}));
    effects->Stop();
    // A pointer click reaches both the button and the tool: two click sounds.
    engine::PointerEventData e;
    for (auto* h : o->GetComponents<engine::IPointerClickHandler>()) h->OnPointerClick(e);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"click", "click"}));
    effects->Stop();
    o->SetActive(false);
    o->SetActive(true);
    engine::Scene::Destroy(o);
    engine::Scene::FlushDestroyed();
    // The toggle gives "hidden" and "shown", without a second "start". Destroying an active object
    // disables it first, which accounts for the other "hidden" before "gone".
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"hidden", "shown", "hidden", "gone"}));
}

TEST_F(AudioTest, GlobalAudioAsksTheToolOnItsObject) {
    engine::SceneObject* o;
    {
        engine::Scene::Build build;
        o = engine::Scene::Create("GlobalAudio");
        o->AddComponent<AudioTool>()->EvtClips.push_back(Fixed("Find_box", "box"));
        o->AddComponent<GlobalAudio>();
    }
    ASSERT_NE(GlobalAudio::inst, nullptr);
    EXPECT_EQ(GlobalAudio::inst->PlayByEvt("Find_box"), effects);
    EXPECT_EQ(Sounding(effects), (std::vector<std::string>{"box"}));
    engine::Scene::Destroy(o);
    // Flushing makes the destruction take effect at once, and with it the static inst must go back
    // to null so that it doesn't point at a dead object.
    engine::Scene::FlushDestroyed();
    EXPECT_EQ(GlobalAudio::inst, nullptr);
}

}  // namespace
