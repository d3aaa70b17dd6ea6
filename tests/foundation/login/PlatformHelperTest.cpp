// Login and community through the game's wrapper, on the SDK stand-in.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/login/PlatformHelper.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/PlatformSdk.h"
#include "support/TestWorld.h"

namespace {

// Checks the game's login and community wrapper by scripting the SDK's answers in its JSON
// settings file and reading back SDK state, log lines and player alerts. The fixture stores a
// client identifier in the settings before Init, which hands it to the SDK. A login callback waits
// in the wrapper until a login succeeds, even one started directly on the SDK. The community
// callback is set separately and receives the code and message of each event.
void PlatformAnswers(const std::string& json) { std::ofstream(sdk::Platform::SettingsPath()) << json; }

class PlatformHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetString(PlatformHelper::CLIENT_ID_SETTING, "KMCLIENTIDENTIFIER");
        PlatformHelper::Init();
    }
};

}  // namespace

TEST_F(PlatformHelperTest, InitUsesTheConfiguredClientIdentifier) {
    // The answers file names the identifier the SDK accepts. It lists no login result, and the
    // attempt then succeeds.
    PlatformAnswers(R"({"clientId": "KMCLIENTIDENTIFIER"})");
    int ran = 0;
    PlatformHelper::Login([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(sdk::Platform::LastPermissions(), (std::vector<std::string>{"public_profile"}));
    EXPECT_TRUE(sdk::Platform::CommunityAutoRotate());

    engine::Settings::SetString(PlatformHelper::CLIENT_ID_SETTING, "SOMEOTHERCLIENTIDX");
    // The changed setting takes effect through a new Init; the login is then refused and the
    // callback count stays at 1.
    PlatformHelper::Init();
    testsupport::LogCapture log;
    PlatformHelper::Login([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Has("登录失败： unknown client identifier"));
}

TEST_F(PlatformHelperTest, CancelledThenRetriedRunsTheCallbackOnce) {
    PlatformAnswers(R"({"login": ["cancel", "error", "success"], "loginError": "no network"})");
    testsupport::LogCapture log;
    int ran = 0;
    auto callback = [&] { ++ran; };
    PlatformHelper::Login(callback);
    EXPECT_EQ(ran, 0);
    // The callback of the failed tries stays for the next success.
    sdk::Platform::Login(sdk::LoginType::PlatformAccount, {"public_profile"});
    EXPECT_EQ(ran, 0);
    sdk::Platform::Login(sdk::LoginType::PlatformAccount, {"public_profile"});
    EXPECT_EQ(ran, 1);
    // The callback was dropped after its first run, so a second success logs its line but leaves
    // the count at 1.
    sdk::Platform::Login(sdk::LoginType::PlatformAccount, {"public_profile"});
    EXPECT_EQ(ran, 1);
    // Four attempts give four log lines, while only the first two, cancelled and failed, also give
    // the player an alert.
    EXPECT_EQ(log.infos, (std::vector<std::string>{"登录取消", "登录失败： no network", "登录成功", "登录成功"}));
    // The player hears of the two that did not succeed, with the reason.
    std::vector<std::string> alerts;
    for (const auto& a : engine::Alerts::All()) {
        EXPECT_EQ(a.kind, engine::AlertKind::Login);
        alerts.push_back(a.text);
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"login cancelled", "login failed: no network"}));
}

TEST_F(PlatformHelperTest, TheTokenNeverReachesTheLog) {
    testsupport::LogCapture log;
    PlatformHelper::Login(nullptr);
    PlatformHelper::OpenCommunity();
    auto token = sdk::Platform::CurrentAccessToken();
    // Asserted first, because without a valid token the search below would prove nothing.
    ASSERT_TRUE(token && token->Valid());
    for (const auto& lines : {log.infos, log.errors})
        for (const auto& l : lines) EXPECT_EQ(l.find(token->Secret()), std::string::npos) << l;
}

TEST_F(PlatformHelperTest, OpeningTheCommunityLogsInFirstWhenNeeded) {
    testsupport::LogCapture log;
    PlatformAnswers(R"({"login": ["cancel", "success"]})");
    PlatformHelper::OpenCommunity();
    EXPECT_FALSE(sdk::Platform::CommunityOpen());
    // The second try takes the "success" entry and opens the community in the same call; the
    // player need not ask again.
    PlatformHelper::OpenCommunity();
    EXPECT_TRUE(sdk::Platform::CommunityOpen());
    EXPECT_EQ(sdk::Platform::CommunityOrientation(), sdk::Orientation::Landscape);
    // Closed so that the next check can only pass if the third call opens it again. That call
    // finds the player logged in and makes no new attempt.
    sdk::Platform::CloseCommunity();
    PlatformHelper::OpenCommunity();
    EXPECT_TRUE(sdk::Platform::CommunityOpen());
    EXPECT_EQ(log.infos, (std::vector<std::string>{"当前未登录", "登录取消", "当前未登录", "登录成功", "已登录"}));
}

TEST_F(PlatformHelperTest, CommunityCallbackLogsCodeAndMessage) {
    PlatformAnswers(R"({"notifications": 3})");
    std::vector<std::pair<int, std::string>> got;
    PlatformHelper::SetCallback([&](int c, const std::string& m) { got.emplace_back(c, m); });
    testsupport::LogCapture log;
    PlatformHelper::FetchNotification();
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{20000, "3"}}));
    EXPECT_EQ(log.infos, (std::vector<std::string>{"20000---3"}));

    // Without a callback the fetch must still go through: the event is logged and nothing is added
    // to got.
    PlatformHelper::SetCallback(nullptr);
    PlatformHelper::FetchNotification();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(log.Has("20000---3"));
}
