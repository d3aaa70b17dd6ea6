// The escape's stamina cost before and after the start, and quitting in each mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/use/UseSupport.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/ConfirmUI.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"
#include "support/TestWorld.h"

namespace {

using battletest::BattleFixture;

// Checks what an escape costs and what a quit ends or leaves alone. The escape tests lay out a
// board, set the started flag and the stamina in jumpTimes, call JumpRound, and read onJump and
// blockClick to see whether it was accepted. A quit takes two steps: Quit opens the dialog, and
// the battle is left only when Confirm runs its handler. Practice then ends as a death with a
// game-over event, while a challenge leaves through the quit button's event and never sets over.
class Escape : public BattleFixture {
protected:
    // Two monsters and a trap card stand in the way; a trap monster and a chest do not.
    void Board() {
        usetest::PlaceMonster(Slot(0), battletest::MOOR_WOLF);
        usetest::PlaceMonster(Slot(1), battletest::BOG_JELLY);
        usetest::PlaceItem(Slot(2), battletest::RUSTY_CALTROPS);
        usetest::PlaceMonster(Slot(3), 11501);
        usetest::PlaceMonster(Slot(4), 30001);
        // An accepted escape leaves both flags set, and JumpRound does nothing while onJump is
        // set, so each case needs them cleared.
        Root().onJump = Root().blockClick = false;
    }
};

// Three cards on the board count, at 2 stamina each, so the price is 6. A stamina of 6 drops to 0
// and 9 drops to 3, while 5 is refused and stays at 5 with nothing taken in part.
TEST_F(Escape, CostsStaminaForEveryMonsterAndTrapCardOnceStarted) {
    WAIT_FOR(usetest::CardRules(Slot(4)), "Card::IsMon");
    Player& p = usetest::NewFighter(Root());
    Preset().jumpTimesCost = 2;
    struct Case {
        bool started;
        int stamina;
        bool escapes;
        int staminaAfter;
    };
    for (const Case& c : std::vector<Case>{{true, 6, true, 0},
                                           {true, 9, true, 3},
                                           {true, 5, false, 5},
                                           {false, 0, true, 0},  // before the start: free, never refused
                                           {false, 9, true, 9}}) {
        Board();
        Root().started = c.started;
        p.jumpTimes = c.stamina;
        // A new capture for each case, so the notice of the refused escape cannot be seen by the
        // cases after it.
        testsupport::LogCapture log;
        Root().JumpRound();
        EXPECT_EQ(Root().onJump, c.escapes) << c.started << " " << c.stamina;
        EXPECT_EQ(Root().blockClick, c.escapes);
        EXPECT_EQ(p.jumpTimes, c.staminaAfter);
        EXPECT_EQ(log.Has("notice BattleScene_6"), !c.escapes);
    }
}

TEST_F(Escape, NotWhileTheInputIsLockedOrAnEscapeRuns) {
    Player& p = usetest::NewFighter(Root());
    Root().started = true;
    Root().guiBlock.Hold();
    Root().JumpRound();
    EXPECT_FALSE(Root().onJump);
    Root().guiBlock.Release();
    // Set by hand to stand for an escape under way. blockClick staying false shows that the second
    // call turned back before it changed anything.
    Root().onJump = true;
    Root().JumpRound();
    // A new fighter starts with 50, so neither refused call took stamina.
    EXPECT_EQ(p.jumpTimes, 50);
    EXPECT_FALSE(Root().blockClick);
}

// The battle has started, so the price applies, but with no card in the way it comes to 0 and a
// fighter without stamina can still leave.
TEST_F(Escape, AnEmptyBoardCostsNothing) {
    Player& p = usetest::NewFighter(Root());
    Root().started = true;
    p.jumpTimes = 0;
    Root().JumpRound();
    EXPECT_TRUE(Root().onJump);
    EXPECT_EQ(p.jumpTimes, 0);
}

class Quit : public BattleFixture {
protected:
    engine::SceneObject* Dialog() {
        return GameContext::inst->canvasBig.Get()->Find(BattleSceneNames::CONFIRM_PANEL);
    }
    std::string DialogText(const char* path) {
        engine::SceneObject* o = Dialog()->Find(path);
        // A missing object gives an empty text, so a wrong path fails the comparison instead of
        // crashing the test.
        return o ? o->GetComponent<engine::Text>()->text : "";
    }
    void Confirm() { Dialog()->GetComponent<ConfirmUI>()->OnConfirm(); }
};

TEST_F(Quit, APracticeQuitEndsTheBattleAsADeath) {
    usetest::NewFighter(Root());
    ShowScreen();
    std::vector<vscript::EventArgs> over;
    // The listener is in place before the quit, so no event can slip by, and it keeps the
    // arguments for the check of the result.
    vscript::GraphEvents::OnCustom(Preset().winLoseGraphAnim.Get(), "gameover",
                                   [&](const vscript::EventArgs& a) { over.push_back(a); });
    Root().Quit();
    ASSERT_TRUE(Dialog()->ActiveInHierarchy());
    EXPECT_EQ(DialogText("txt/txt_1"), G::Content(58));
    EXPECT_EQ(DialogText("txt/txt_2"), G::Content(59));
    Confirm();
    WAIT_FOR(Root().isOnEndGUI, "BattleGUIHelper::OnBattleEndGUI");
    Frames(10);
    EXPECT_TRUE(Root().over);
    // An assertion that stops the test, because the next line reads the first event and would run
    // past the end of an empty list.
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(*over[0][0].Get<BattleResult>(), BattleResult::Dead);
}

// Whether the battle is over is checked when the dialog is confirmed, not only when it opens;
// otherwise the end screen would come up a second time.
TEST_F(Quit, AQuitConfirmedAfterTheBattleEndedDoesNothing) {
    usetest::NewFighter(Root());
    ShowScreen();
    Root().Quit();
    Root().over = true;  // the fighter fell while the dialog was open
    Confirm();
    Frames(5);
    EXPECT_FALSE(Root().isOnEndGUI);
}

TEST_F(Quit, AChallengeQuitKeepsTheLadderAndBringsTheMainMusicBack) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    ShowScreen();
    // Held to compare pointers later: the quit must keep this same ladder object, not replace it
    // with an equal one.
    auto ladder = LocalData::stash->challengeData;
    ladder->layer = 3;
    int ended = 0;
    vscript::GraphEvents::OnCustom(Preset().quitBattleBtn.Get(), "end", [&](const vscript::EventArgs&) { ++ended; });
    auto* battleMusic = engine::Scene::FindByName("BattleMusicSystem", true)->GetComponent<engine::AudioSource>();
    auto* mainMusic = engine::Scene::FindByName("MusicSystem", true)->GetComponent<engine::AudioSource>();
    battleMusic->clip = mainMusic->clip = std::make_shared<engine::AudioClip>();
    // Long enough that neither source reaches the end of its clip during the frames below, so
    // silence means it was stopped.
    battleMusic->clip->length = mainMusic->clip->length = 100;
    battleMusic->Play();
    bool controllerTimerRan = false;
    // Tied to the root's owner, because the clean-up is expected to cancel by owner.
    engine::Timer::Attach(Root().Owner(), 0.5f, [&] { controllerTimerRan = true; });

    Root().Quit();
    EXPECT_EQ(DialogText("txt/txt_1"), G::Content(56));
    Confirm();
    EXPECT_EQ(challenge->resets, 1);
    // Read straight after the confirmation: the reset, the event, the music stop and the emptied
    // skills need no frame to pass.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(battleMusic->IsPlaying());
    EXPECT_TRUE(Root().skillBinder.skills.empty());
    Frames(15);
    EXPECT_FALSE(controllerTimerRan);  // the clean-up cancelled the controller's timers
    EXPECT_TRUE(mainMusic->IsPlaying());
    EXPECT_EQ(LocalData::stash->challengeData, ladder);
    EXPECT_EQ(ladder->layer, 3);
    EXPECT_FALSE(Root().over);
}


// The ladder left while an escape's round is on its way and a card's hurt
// animation runs: the board the player left is hidden at once, and nothing
// more happens on it.
TEST_F(Quit, AChallengeQuitDuringAnEscapeRunsNoRoundOnTheBoardLeft) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    Start();
    usetest::PlaceMonster(Slot(0), battletest::MOOR_WOLF);
    usetest::PlaceMonster(Slot(1), battletest::BOG_JELLY);
    Root().onJump = Root().blockClick = false;
    Root().started = true;
    // Opened before the escape, so errors from the escape, the quit and the frames after it all
    // land in one log.
    testsupport::LogCapture log;
    Root().JumpRound();
    ASSERT_TRUE(Root().onJump);
    // Steps one frame at a time and stops at the first one where the round is moving, so the quit
    // lands in that moment. The limit of 30 frames, half a second, keeps a round that never comes
    // from looping forever.
    for (int i = 0; i < 30 && !BattleTestAccess::OnPropel(Root()); ++i) Frames(1, 1.0f / 60.0f);
    ASSERT_TRUE(BattleTestAccess::OnPropel(Root())) << "the escape's round is on its way";
    // A card falls as the player leaves: its hurt animation is still running.
    Slot(1).hp = 0;
    engine::TweenAnim::Restart(Slot(1).Owner(), "hurt");
    Root().Quit();
    Confirm();
    Frames(30, 1.0f / 60.0f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // What the quit still has to do ends with the scene.
    engine::Scene::Unload();
    // Counts the timers of the whole engine, so one left behind by the abandoned escape would show
    // here.
    EXPECT_EQ(engine::Timer::Count(), 0u);
}

}  // namespace
