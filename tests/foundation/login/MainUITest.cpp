// The main screen's community badge: the minute poll and the callback codes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/login/MainUI.h"
#include "foundation/login/PlatformHelper.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/PlatformSdk.h"
#include "support/TestWorld.h"

using engine::FrameLoop;
using engine::Scene;

namespace {

// Checks when the main screen asks for the community count and what each callback code and message
// does to its badge. The fixture initialises the platform wrapper, starts a screen with a hidden
// badge and notes the game time, so that poll times are relative to the start. Counts arrive in
// two ways: a poll is answered from the JSON settings file, or a test injects a code and message
// directly through SimulateCommunityEvent.
void PlatformAnswers(const std::string& json) { std::ofstream(sdk::Platform::SettingsPath()) << json; }

class MainUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // There is no logo screen here to initialise the platform, so the fixture does it.
        PlatformHelper::Init();
        screen = Scene::Create("MainUI");
        badge = Scene::Create("communityNotice", screen);
        badge->SetActive(false);
        ui = screen->AddComponent<MainUI>();
        ui->communityNotice = badge;
        FrameLoop::Step(0.0f);  // starts the screen
        started = engine::GameTime::Time();
    }
    // Game times at which the count was asked for, over `seconds` in 1 s frames.
    std::vector<double> PollsOver(int seconds) {
        std::vector<double> at;
        testsupport::LogCapture log;
        for (int i = 0; i < seconds; ++i) {
            // A poll shows up as growth of the info log, because the wrapper logs each callback.
            // Any other info line would count as a poll too, and several lines in one frame count
            // once.
            size_t before = log.infos.size();
            FrameLoop::Step(1.0f);
            if (log.infos.size() > before) at.push_back(engine::GameTime::Time() - started);
        }
        return at;
    }
    engine::SceneObject* screen = nullptr;
    engine::SceneObject* badge = nullptr;
    MainUI* ui = nullptr;
    double started = 0;
};

}  // namespace

TEST_F(MainUITest, PollsOnceAMinuteWhileShown) {
    PlatformAnswers(R"({"notifications": 3})");
    EXPECT_EQ(PollsOver(150), (std::vector<double>{60, 120}));
    EXPECT_TRUE(badge->ActiveSelf());

    // Hidden, the screen does not poll; shown again, it goes on where it stopped.
    screen->SetActive(false);
    EXPECT_TRUE(PollsOver(100).empty());
    screen->SetActive(true);
    // At 150 s the timer stood 30 s past the poll at 120. The hidden 100 s add nothing, so the
    // next poll falls 30 s into these 40.
    EXPECT_EQ(PollsOver(40).size(), 1u);
}

TEST_F(MainUITest, BadgeFollowsTheCommunityCallback) {
    // Code 20000 carries the count as text: above zero shows the badge, zero or below hides it,
    // and text that is no number leaves it alone. Spaces around the number are accepted, and a
    // count too large for 64 bits still shows the badge. Code 30100 hides it whatever the message;
    // 12345 changes nothing. Rows that expect a change start from the opposite state.
    struct Case {
        int code;
        const char* msg;
        bool before, after;
    } cases[] = {
        {20000, "0", true, false},     {20000, "3", false, true},  {20000, "-2", true, false},
        {20000, " 7 ", false, true},   {20000, "abc", true, true}, {20000, "abc", false, false},
        {20000, "", true, true},       {20000, "99999999999999999999", false, true},
        {30100, "", true, false},      {30100, "5", false, false}, {12345, "3", false, false},
        {12345, "0", true, true},
    };
    for (const Case& c : cases) {
        badge->SetActive(c.before);
        sdk::Platform::SimulateCommunityEvent(c.code, c.msg);
        EXPECT_EQ(badge->ActiveSelf(), c.after) << c.code << " '" << c.msg << "'";
    }
}

TEST_F(MainUITest, CommunityButtonHidesTheBadgeEvenWithoutLogin) {
    PlatformAnswers(R"({"login": "cancel"})");
    badge->SetActive(true);
    ui->OpenCommunityPanel();
    EXPECT_FALSE(sdk::Platform::CommunityOpen());
    EXPECT_FALSE(badge->ActiveSelf());

    PlatformAnswers(R"({"notifications": 2})");
    // No frame has run since SetUp, so 60 frames reach the first poll, whose count of 2 brings the
    // badge back.
    PollsOver(60);
    EXPECT_TRUE(badge->ActiveSelf());
    PlatformAnswers("{}");
    ui->OpenCommunityPanel();
    EXPECT_TRUE(sdk::Platform::CommunityOpen());
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(MainUITest, AGoneScreenIgnoresTheCallback) {
    // The badge outlives the screen here, so a callback that still reached
    // the gone screen's badge would show it.
    badge->SetParent(nullptr);
    Scene::Destroy(screen);
    // Gives the engine a frame to carry out the destruction before the callback arrives.
    FrameLoop::Step(0.0f);
    testsupport::LogCapture log;
    sdk::Platform::SimulateCommunityEvent(20000, "3");
    EXPECT_FALSE(badge->ActiveSelf());
    // front() is evaluated only when the assertion fails, that is when the list has an entry.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}
