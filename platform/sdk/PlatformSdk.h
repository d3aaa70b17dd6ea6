#pragma once
// Stand-in for the outside platform's SDK: account login with a result
// listener, the access token, the community panel, and the community's
// notification count answered through the community callback.
//
// There is no platform behind it. What the platform would answer is read from
// "platform_sdk.json" in the persistent data folder each time it is needed:
//
//   {
//     "clientId": "ABCDEFGHIJKLMNOPQR",       // optional: the one id the platform knows
//     "login": ["cancel", "success"],         // or one outcome; the last one repeats
//     "loginError": "network unreachable",    // the description of an "error" outcome
//     "notifications": 3                      // what FetchNotificationCount answers (a
//                                             // text is sent as it is, as a faulty feed might)
//   }
//
// The community panel is drawn as the platform's own overlay: the canvas
// PLATFORM_CANVAS above every canvas of the game, holding COMMUNITY_PANEL with
// a title, a line about the feed and the button "btn_close", whose tap closes
// it (COMMUNITY_CLOSED), as the platform's close would.
//
// A missing file means every login succeeds and the count is 0. Answers come
// at once, inside the call that asks. The access token never leaves this
// module in printable form: it is not logged, and AccessToken has no text form.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class AccessToken {
public:
    AccessToken() = default;
    explicit AccessToken(std::string secret) : _secret(std::move(secret)) {}
    bool Valid() const { return !_secret.empty(); }
    // For requests to the platform only; never for logs or the screen.
    const std::string& Secret() const { return _secret; }

private:
    std::string _secret;
};

class ILoginListener {
public:
    virtual ~ILoginListener() = default;
    virtual void OnSuccess(const AccessToken& token) = 0;
    virtual void OnError(const std::string& description) = 0;
    virtual void OnCancel() = 0;
};

// The platform's own account (the one kind of login there is).
enum class LoginType { PlatformAccount = 0 };
enum class Orientation { Portrait = 0, Landscape = 1 };

// Codes of the community callback.
inline constexpr int COMMUNITY_NOTIFICATION_COUNT = 20000;  // message: the count, in decimal
inline constexpr int COMMUNITY_CLOSED = 30100;              // the panel was closed; the feed was seen

inline constexpr const char* PLATFORM_CANVAS = "platform_overlay";
inline constexpr const char* COMMUNITY_PANEL = "panel_community";
inline constexpr int PLATFORM_CANVAS_ORDER = 1000;

class Platform {
public:
    using CommunityCallback = std::function<void(int code, const std::string& msg)>;

    static void Init(const std::string& clientId, bool region);
    static bool IsInitialised();
    static bool Region();
    // Registers the one login-result listener (not owned; null removes it).
    static void SetLoginListener(ILoginListener* listener);
    static void Login(LoginType type, const std::vector<std::string>& permissions);
    static void Logout();
    // The token of the logged-in account, if any.
    static std::optional<AccessToken> CurrentAccessToken();

    static void SetCommunityAutoRotate(bool rotates);
    static bool CommunityAutoRotate();
    static void OpenCommunity(Orientation orientation);
    static void CloseCommunity();
    static bool CommunityOpen();
    static Orientation CommunityOrientation();
    static void SetCommunityCallback(CommunityCallback callback);
    // Answers through the community callback with COMMUNITY_NOTIFICATION_COUNT.
    static void FetchNotificationCount();
    // The stand-in's way to play any community event, as the platform might send it.
    static void SimulateCommunityEvent(int code, const std::string& msg);

    // What the last login asked for, and how many logins were started.
    static const std::vector<std::string>& LastPermissions();
    static int LoginAttempts();

    static std::string SettingsPath();
    static void Reset();
};

}  // namespace sdk
