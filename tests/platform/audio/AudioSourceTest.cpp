/*
 * Checks what an audio source reports as sounding and what it has been asked to play, without
 * listening to any output. Voices() holds the sounds running now and shrinks as they end or are
 * stopped, while Played() is a lasting record of the plays that were accepted. Time moves through
 * FrameLoop::Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioSource.h"

using namespace engine;

namespace {

// A clip with just a name and a length, which is what the tests need: the name to recognise it,
// the length to know when its voice ends.
std::shared_ptr<AudioClip> Clip(const std::string& name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { src = Scene::Create("SoundSystem")->AddComponent<AudioSource>(); }
    AudioSource* src;
};

}  // namespace

TEST_F(AudioSourceTest, OneShotsMixAndStopSilencesThemAll) {
    src->volume = 0.5f;
    src->PlayOneShot(Clip("hit", 1), 1);
    src->PlayOneShot(Clip("coin", 1), 0.5f);
    ASSERT_EQ(src->Voices().size(), 2u);
    ASSERT_EQ(src->Played().size(), 2u);
    EXPECT_EQ(src->Played()[0].clip, "hit");
    // The source's volume times the one-shot's own: 0.5 × 0.5.
    EXPECT_FLOAT_EQ(src->Played()[1].volume, 0.25f);
    EXPECT_TRUE(src->Played()[1].oneShot);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(src->Voices().empty());
    EXPECT_EQ(src->Played().size(), 2u);  // the record stays
}

TEST_F(AudioSourceTest, MutedSourceKeepsItsVolumeAndStillPlays) {
    src->mute = true;
    src->volume = 0.7f;
    src->clip = Clip("theme", 10);
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->volume, 0.7f);
    // Muting is recorded as a flag beside the play; the volume is not set to 0.
    EXPECT_TRUE(src->Played().back().muted);
}

TEST_F(AudioSourceTest, VoicesEndAfterTheirLengthUnlessLooping) {
    src->PlayOneShot(Clip("short", 0.1f));
    src->clip = Clip("theme", 0.1f);
    src->loop = true;
    src->Play();
    // Ten steps of 0.02 s make 0.2 s, twice the length of both clips, so the one-shot is gone and
    // the loop remains.
    for (int i = 0; i < 10; ++i) FrameLoop::Step(0.02f);
    ASSERT_EQ(src->Voices().size(), 1u);
    EXPECT_EQ(src->Voices()[0].clip->name, "theme");
    src->loop = false;
    src->Play();  // restarts the own clip, once
    // The looping voice was still running, so a count of 1 shows that Play replaced it instead of
    // adding a second.
    EXPECT_EQ(src->Voices().size(), 1u);
    for (int i = 0; i < 10; ++i) FrameLoop::Step(0.02f);
    EXPECT_FALSE(src->IsPlaying());
    src->PlayOneShot(nullptr);  // a missing sound plays nothing
    EXPECT_FALSE(src->IsPlaying());
    // The first one-shot and the two calls of Play; the null clip leaves no record.
    EXPECT_EQ(src->Played().size(), 3u);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing) {
    src->clip = Clip("theme", 10);
    for (bool objectOff : {false, true}) {
        SCOPED_TRACE(objectOff ? "object inactive" : "source disabled");
        if (objectOff) src->Owner()->SetActive(false);
        else src->SetEnabled(false);
        src->Play();
        src->PlayOneShot(Clip("hit", 1));
        EXPECT_FALSE(src->IsPlaying());
        EXPECT_TRUE(src->Played().empty());
        // Both switches go back on, so that the second pass tests the inactive object alone.
        src->SetEnabled(true);
        src->Owner()->SetActive(true);
    }
}
