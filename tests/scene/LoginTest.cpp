// The start-up flow through the scene as a player meets it: the logo screen,
// a tap on the login button (the platform stand-in answers from its settings
// file), the main screen with its community badge and its code field.
#include <gtest/gtest.h>

#include "foundation/cheat/Cheat.h"
#include "foundation/login/MainUI.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/sdk/PlatformSdk.h"
#include "scene/SceneNames.h"
#include "SceneTestUtil.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {
// The order counts: each path is built from constants above it, and these strings are initialised
// from top to bottom.
const std::string kSmall = SceneNames::CANVAS_SMALL;
const std::string kLogo = kSmall + "/" + SceneNames::LOGO_SCREEN;
const std::string kMain = kSmall + "/" + SceneNames::MAIN_SCREEN;
const std::string kLogin = kLogo + "/" + SceneNames::LOGIN_BUTTON;
const std::string kCommunity = kMain + "/" + SceneNames::COMMUNITY_BUTTON;
const std::string kBadge = kCommunity + "/" + SceneNames::COMMUNITY_NOTICE;

// Needs the object and all its parents active, so the badge counts as shown only while the main
// screen is up as well.
bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}
}  // namespace

TEST(Login, ATapOnLoginReachesTheMainScreen) {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    testsupport::LogCapture log;
    scenetest::Start();
    EXPECT_TRUE(sdk::Platform::IsInitialised());
    ASSERT_TRUE(scenetest::Tap(kLogin));
    EXPECT_TRUE(log.Has("登录成功"));
    EXPECT_FALSE(Shown(kLogo));
    EXPECT_TRUE(Shown(kMain));
    // The answers name no notifications, so the badge stays hidden after login.
    EXPECT_FALSE(Shown(kBadge));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(Login, ACancelledLoginStaysOnTheLogoScreenUntilRetried) {
    // The login answers form a list and each tap uses up the next one: cancel, then error, then
    // success. The loginError text ends up behind the failure message in the log. After the first
    // two the logo screen has to stay, or there would be no button left to tap.
    scenetest::PlatformAnswers(R"({"login": ["cancel", "error", "success"], "loginError": "offline"})");
    testsupport::LogCapture log;
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(kLogin));
    EXPECT_TRUE(log.Has("登录取消"));
    EXPECT_TRUE(Shown(kLogo));
    ASSERT_TRUE(scenetest::Tap(kLogin));
    EXPECT_TRUE(log.Has("登录失败： offline"));
    EXPECT_TRUE(Shown(kLogo));
    EXPECT_FALSE(Shown(kMain));
    ASSERT_TRUE(scenetest::Tap(kLogin));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kLogo));
}

TEST(Login, TheBadgeFollowsTheCommunityAndTheButtonHidesIt) {
    scenetest::PlatformAnswers(R"({"login": "success", "notifications": 3})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(kLogin));
    // The first poll comes a minute after the main screen shows.
    engine::FrameLoop::RunInstant(59 * 60);
    EXPECT_FALSE(Shown(kBadge));
    engine::FrameLoop::RunInstant(2 * 60);
    EXPECT_TRUE(Shown(kBadge));
    // The tap itself clears the badge, although the platform's settings still say 3 notifications.
    ASSERT_TRUE(scenetest::Tap(kCommunity));
    EXPECT_FALSE(Shown(kBadge));
    EXPECT_TRUE(sdk::Platform::CommunityOpen());
}

TEST(Login, ACodeTypedIntoTheMainScreensFieldGrants) {
    // The expected code is put into the settings before the scene starts. It has 14 digits, which
    // the two Type() calls below split into 13 and 1.
    engine::Settings::SetString(Cheat::CRYSTAL_CODE_SETTING, "12345678901234");
    testsupport::LogCapture log;
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(kLogin));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + SceneNames::CHEAT_FIELD));
    // The tap gives the field the focus, and typing goes to the focused field. Checking its
    // owner's name makes sure that the tap landed on the code field.
    auto* field = engine::InputField::Focused();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Owner()->Name(), SceneNames::CHEAT_FIELD);
    // The balance is copied as a number, so the test does not depend on how many crystals a new
    // stash holds.
    int before = LocalData::stash->money->crystal;
    // Thirteen digits are a correct but incomplete start of the code and must grant nothing. The
    // last digit completes it, and the grant comes as it is typed, with no separate confirm.
    field->Type("1234567890123");
    EXPECT_EQ(LocalData::stash->money->crystal, before);
    field->Type("4");
    EXPECT_EQ(LocalData::stash->money->crystal, before + Cheat::CRYSTAL_GRANT);
    // The notice "Debug_1", on screen (or in the log while notices only log).
    EXPECT_TRUE(scenetest::SceneShows("Developer code accepted.") || log.Has("Developer code accepted."));
}
