// The logo screen's login and the start-up flow on to the main screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/login/LogoUI.h"
#include "foundation/login/MainUI.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/flows/login/LoginFlow.h"
#include "support/TestWorld.h"

using engine::FrameLoop;
using engine::Scene;

namespace {

// Drives the logo screen's platform login with scripted SDK answers and follows control from there
// to the main screen. The fixture builds a shown logo screen and a hidden main screen, then runs
// one zero-length frame so that the logo component starts. Tests write the answers as JSON to the
// SDK's settings file and call PlatformLogin. Success is seen either as a custom event on graphGo
// or, once LoginFlow is installed, as a swap of the two screens' active state.
void PlatformAnswers(const std::string& json) { std::ofstream(sdk::Platform::SettingsPath()) << json; }

class LogoUITest : public ::testing::Test {
protected:
    void SetUp() override {
        logoScreen = Scene::Create("LogoScene");
        graphGo = Scene::Create("graph", logoScreen);
        logo = logoScreen->AddComponent<LogoUI>();
        logo->loginSuccCallGraphGo = graphGo;
        mainScreen = Scene::Create("MainScene");
        badge = Scene::Create("communityNotice", mainScreen);
        main = mainScreen->AddComponent<MainUI>();
        main->communityNotice = badge;
        // Hidden before the first frame, so that MainUI starts only when the flow shows it and its
        // minute is counted from there.
        mainScreen->SetActive(false);
        FrameLoop::Step(0.0f);
    }
    engine::SceneObject *logoScreen, *graphGo, *mainScreen, *badge;
    LogoUI* logo;
    MainUI* main;
};

}  // namespace

TEST_F(LogoUITest, StartInitialisesThePlatform) { EXPECT_TRUE(sdk::Platform::IsInitialised()); }

TEST_F(LogoUITest, CancelledThenRetriedRaisesLoginSucceededOnce) {
    // Each login attempt uses up one entry of the list: the first call is cancelled, the second
    // succeeds.
    PlatformAnswers(R"({"login": ["cancel", "success"]})");
    int raised = 0;
    vscript::GraphEvents::OnCustom(graphGo, "登录成功", [&](const vscript::EventArgs& args) {
        EXPECT_TRUE(args.empty());
        ++raised;
    });
    logo->PlatformLogin();
    EXPECT_EQ(raised, 0);
    logo->PlatformLogin();
    EXPECT_EQ(raised, 1);
}

TEST_F(LogoUITest, AfterLoginTheFlowGoesOnToTheMainScreen) {
    ASSERT_TRUE(LoginFlow::InstallFromScene());
    PlatformAnswers(R"({"login": ["error", "success"], "notifications": 4})");
    logo->PlatformLogin();
    EXPECT_TRUE(logoScreen->ActiveSelf());
    EXPECT_FALSE(mainScreen->ActiveSelf());

    logo->PlatformLogin();
    EXPECT_FALSE(logoScreen->ActiveSelf());
    EXPECT_TRUE(mainScreen->ActiveSelf());
    // The main screen starts now: its first poll comes a minute later.
    badge->SetActive(false);
    // 62 one-second frames cover the 60 s interval with two to spare for the frame in which the
    // screen starts.
    for (int i = 0; i < 62; ++i) FrameLoop::Step(1.0f);
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST(LoginFlow, MissingScreensAreReported) {
    testsupport::LogCapture log;
    EXPECT_FALSE(LoginFlow::InstallFromScene());
    EXPECT_TRUE(log.Has("login flow: no logo screen"));
}
