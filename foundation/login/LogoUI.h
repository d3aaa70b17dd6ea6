#pragma once
// The logo screen: initialises the platform SDK and logs in from its button;
// a successful login raises "登录成功" for the start-up graph.
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class LogoUI : public engine::Component {
public:
    static constexpr const char* LOGIN_SUCCEEDED_EVENT = "登录成功";

    // The object whose graph carries the start-up on; set in the scene.
    engine::Handle<engine::SceneObject> loginSuccCallGraphGo;

    // Bound to the login button.
    void PlatformLogin();

protected:
    void OnStart() override;
};
