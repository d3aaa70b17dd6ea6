/*
 * Routes login and community calls to the SDK and carries their results back to the game's
 * callbacks. Init must run before Login, since it registers the single listener whose
 * LoginCallback slot Login fills. OpenCommunity uses the same slot to continue after a login.
 * Community messages take a separate path, through the handler given to SetCallback.
 */
#include "foundation/login/PlatformHelper.h"

#include "platform/engine/Alerts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

namespace {
// A world reset drops a callback still waiting for its login, so it cannot run in the next world.
const bool registered = (engine::World::OnReset([] { PlatformHelper::LoginListener().LoginCallback = nullptr; }), true);

void OpenLandscape() { sdk::Platform::OpenCommunity(sdk::Orientation::Landscape); }
}  // namespace

PlatformHelper::PlatformLoginCallback& PlatformHelper::_loginCallback() {
    // A function-local static keeps one address for the rest of the run, which the SDK needs
    // because Init gives it a pointer.
    static PlatformLoginCallback listener;
    return listener;
}

void PlatformHelper::PlatformLoginCallback::OnSuccess(const sdk::AccessToken&) {
    engine::Log::Info("登录成功");
    // Taken out before it runs, so a callback that logs in again keeps its own.
    std::function<void()> run = std::move(LoginCallback);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly.
    LoginCallback = nullptr;
    if (run) run();
}

void PlatformHelper::PlatformLoginCallback::OnError(const std::string& description) {
    engine::Log::Info("登录失败： " + description);
    engine::Alerts::Raise(engine::AlertKind::Login, "login failed: " + description);
}

void PlatformHelper::PlatformLoginCallback::OnCancel() {
    engine::Log::Info("登录取消");
    engine::Alerts::Raise(engine::AlertKind::Login, "login cancelled");
}

void PlatformHelper::Init() {
    std::string clientId = engine::Settings::GetString(CLIENT_ID_SETTING);
    if (clientId.empty())
        engine::Log::Error(std::string("PlatformHelper: no client identifier in the setting \"") + CLIENT_ID_SETTING +
                           "\"");
    sdk::Platform::Init(clientId, true);
    sdk::Platform::SetLoginListener(&_loginCallback());
    sdk::Platform::SetCommunityAutoRotate(true);
}

void PlatformHelper::Login(std::function<void()> callback) {
    // Stored before the SDK call, so the listener finds it whenever the result comes; a callback
    // still waiting is replaced.
    _loginCallback().LoginCallback = std::move(callback);
    sdk::Platform::Login(sdk::LoginType::PlatformAccount, {"public_profile"});
}

void PlatformHelper::OpenCommunity() {
    if (sdk::Platform::CurrentAccessToken()) {
        engine::Log::Info("已登录");
        OpenLandscape();
    } else {
        engine::Log::Info("当前未登录");
        Login(OpenLandscape);
    }
}

void PlatformHelper::SetCallback(std::function<void(int code, const std::string& msg)> callback) {
    sdk::Platform::SetCommunityCallback([callback = std::move(callback)](int code, const std::string& msg) {
        engine::Log::Info(std::to_string(code) + "---" + msg);
        if (callback) callback(code, msg);
    });
}

void PlatformHelper::FetchNotification() { sdk::Platform::FetchNotificationCount(); }
