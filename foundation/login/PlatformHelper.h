#pragma once
// The game's thin wrapper around the platform SDK: login of the platform
// account, the community panel and its notification count.
//
// The app's client identifier is the setting CLIENT_ID_SETTING of the settings
// store; the access token is never logged.
#include <functional>
#include <string>

#include "platform/sdk/PlatformSdk.h"

class PlatformHelper {
public:
    static constexpr const char* CLIENT_ID_SETTING = "PlatformClientId";

    class PlatformLoginCallback : public sdk::ILoginListener {
    public:
        // Runs once, after the next successful login.
        std::function<void()> LoginCallback;

        void OnSuccess(const sdk::AccessToken& token) override;
        void OnError(const std::string& description) override;
        void OnCancel() override;
    };

    static void Init();
    static void Login(std::function<void()> callback);
    static void OpenCommunity();
    static void SetCallback(std::function<void(int code, const std::string& msg)> callback);
    static void FetchNotification();

    // The one login-result listener.
    static PlatformLoginCallback& LoginListener() { return _loginCallback(); }

private:
    static PlatformLoginCallback& _loginCallback();
};
