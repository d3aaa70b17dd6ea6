// The platform SDK stand-in plays the outcomes of its settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/PlatformSdk.h"
#include "support/TestWorld.h"

using sdk::Platform;

namespace {

// The temporary stream is closed at the end of the statement, so the text is fully on disk before
// the next platform call reads it.
void WriteSettings(const std::string& text) { std::ofstream(Platform::SettingsPath()) << text; }

// Turns each listener call into one line of text, so a test can compare the whole sequence of
// answers at once.
struct Recorder : sdk::ILoginListener {
    std::vector<std::string> answers;
    std::string lastToken;
    void OnSuccess(const sdk::AccessToken& t) override {
        answers.push_back("success");
        lastToken = t.Secret();
    }
    void OnError(const std::string& d) override { answers.push_back("error: " + d); }
    void OnCancel() override { answers.push_back("cancel"); }
};

// Collects community callbacks as code and message. The callback captures this object's address,
// so the object must stay alive and in place while calls can arrive.
struct Community {
    std::vector<std::pair<int, std::string>> calls;
    Community() {
        Platform::SetCommunityCallback([this](int c, const std::string& m) { calls.emplace_back(c, m); });
    }
};

class PlatformSdk : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform gets a pointer to a member of the fixture, so the listener lives as long as
        // the test body runs.
        Platform::SetLoginListener(&rec);
        Platform::Init("AAAAAAAAAAAAAAAAAA", true);
    }
    void Login() { Platform::Login(sdk::LoginType::PlatformAccount, {"public_profile"}); }
    Recorder rec;
};

}  // namespace

TEST_F(PlatformSdk, WithoutSettingsEveryLoginSucceeds) {
    EXPECT_FALSE(Platform::CurrentAccessToken());
    Login();
    EXPECT_EQ(rec.answers, (std::vector<std::string>{"success"}));
    ASSERT_TRUE(Platform::CurrentAccessToken());
    EXPECT_TRUE(Platform::CurrentAccessToken()->Valid());
    EXPECT_EQ(Platform::LastPermissions(), (std::vector<std::string>{"public_profile"}));
    EXPECT_TRUE(Platform::Region());
}

TEST_F(PlatformSdk, PlaysTheOutcomesInOrderAndRepeatsTheLast) {
    WriteSettings(R"({"login": ["cancel", "error", "success"], "loginError": "no network"})");
    // Four logins against a list of three: the fourth gets "success" again.
    for (int i = 0; i < 4; ++i) Login();
    EXPECT_EQ(rec.answers, (std::vector<std::string>{"cancel", "error: no network", "success", "success"}));
}

TEST_F(PlatformSdk, RefusesWhatARealPlatformWould) {
    struct Case {
        const char* settings;
        const char* clientId;
        // Only the beginning is compared, which leaves the rest of an error text free to change.
        const char* answerStart;
    } cases[] = {
        {R"({"clientId": "BBBBBBBBBBBBBBBBBB"})", "AAAAAAAAAAAAAAAAAA", "error: unknown client identifier"},
        {R"({"clientId": "AAAAAAAAAAAAAAAAAA"})", "AAAAAAAAAAAAAAAAAA", "success"},
        {"{}", nullptr, "error: the platform SDK is not initialised"},
        {R"({"clientId": "AAAAAAAAAAAAAAAAAA"})", "", "error: unknown client identifier"},
        {R"({"login": "maybe"})", "AAAAAAAAAAAAAAAAAA", "error: platform settings"},
        {"not json", "AAAAAAAAAAAAAAAAAA", "error: platform settings"},
    };
    for (const Case& c : cases) {
        Platform::Reset();
        // The listener is set anew after each Reset. Init is left out when the case has a null
        // identifier, which differs from an empty one: null tests a platform that was not
        // initialised, empty one with an unknown client.
        Platform::SetLoginListener(&rec);
        if (c.clientId) Platform::Init(c.clientId, true);
        rec.answers.clear();
        // Written after Init and still obeyed, so the settings count at login time.
        WriteSettings(c.settings);
        Login();
        ASSERT_EQ(rec.answers.size(), 1u) << c.settings;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(rec.answers[0].rfind(c.answerStart, 0), 0u) << c.settings << " -> " << rec.answers[0];
        // A token exists after success and in no other case, so none may survive from the case
        // before.
        EXPECT_EQ(Platform::CurrentAccessToken().has_value(), std::string(c.answerStart) == "success");
    }
}

TEST_F(PlatformSdk, TheTokenIsNeverLogged) {
    testsupport::LogCapture log;
    // The failing login comes first so that its error output is searched as well; the second one
    // supplies the token to look for.
    WriteSettings("broken");
    Login();
    WriteSettings("{}");
    Login();
    // Without a token the search below would prove nothing.
    ASSERT_FALSE(rec.lastToken.empty());
    for (const auto& lines : {log.infos, log.errors})
        for (const auto& l : lines) EXPECT_EQ(l.find(rec.lastToken), std::string::npos) << l;
}

TEST_F(PlatformSdk, NotificationCountComesThroughTheCommunityCallback) {
    Community community;
    // No settings have been written yet, and the count comes back as 0.
    Platform::FetchNotificationCount();
    WriteSettings(R"({"notifications": 3})");
    Platform::FetchNotificationCount();
    WriteSettings(R"({"notifications": -1})");
    Platform::FetchNotificationCount();  // unreadable: no answer
    // Three fetches, two calls: the count arrives as text under code 20000, and -1 brings no call
    // at all.
    EXPECT_EQ(community.calls, (std::vector<std::pair<int, std::string>>{{20000, "0"}, {20000, "3"}}));
}

TEST_F(PlatformSdk, CommunityPanelNeedsAnAccountAndReportsItsClosing) {
    Community community;
    // Nobody is logged in yet, so the request is ignored without a callback.
    Platform::OpenCommunity(sdk::Orientation::Landscape);
    EXPECT_FALSE(Platform::CommunityOpen());
    Login();
    Platform::OpenCommunity(sdk::Orientation::Landscape);
    EXPECT_TRUE(Platform::CommunityOpen());
    EXPECT_EQ(Platform::CommunityOrientation(), sdk::Orientation::Landscape);
    Platform::CloseCommunity();
    EXPECT_FALSE(Platform::CommunityOpen());
    // Closing is reported once, with code 30100 and an empty message. Neither the refused opening
    // nor the successful one adds a call.
    EXPECT_EQ(community.calls, (std::vector<std::pair<int, std::string>>{{30100, ""}}));
}
