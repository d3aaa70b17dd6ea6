/*
 * Registers the login listener at start; the login callback captures a copied handle, so it never
 * touches this component.
 */
#include "foundation/login/LogoUI.h"

#include "foundation/login/PlatformHelper.h"
#include "platform/vscript/GraphEvents.h"

void LogoUI::OnStart() { PlatformHelper::Init(); }

void LogoUI::PlatformLogin() {
    engine::Handle<engine::SceneObject> target = loginSuccCallGraphGo;
    PlatformHelper::Login([target] { vscript::GraphEvents::Raise(target.Get(), LOGIN_SUCCEEDED_EVENT); });
}
