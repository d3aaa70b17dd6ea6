/*
 * Swaps the logo screen for the main screen when the login event is raised. InstallFromScene finds
 * both screens and picks the object to listen on, and InstallLoginFlow adds the listener that does
 * the swap.
 */
#include "scene/flows/login/LoginFlow.h"

#include "foundation/login/LogoUI.h"
#include "foundation/login/MainUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneParts.h"
#include "scene/flows/FlowSupport.h"

namespace LoginFlow {
namespace {

using FlowSupport::FindInScene;

}  // namespace

void InstallLoginFlow(engine::SceneObject* graphGo, engine::SceneObject* logoScreen, engine::SceneObject* mainScreen) {
    engine::Handle<engine::SceneObject> logo(logoScreen), main(mainScreen);
    vscript::GraphEvents::OnCustom(graphGo, LogoUI::LOGIN_SUCCEEDED_EVENT, [logo, main](const vscript::EventArgs&) {
        // Each screen is tested by itself when the event arrives, so a logo screen that has gone
        // does not keep the main one from showing.
        if (engine::SceneObject* l = logo.Get()) l->SetActive(false);
        if (engine::SceneObject* m = main.Get()) m->SetActive(true);
    });
}

bool InstallFromScene() {
    LogoUI* logo = FindInScene<LogoUI>();
    MainUI* main = FindInScene<MainUI>();
    if (!logo || !main) {
        // With both missing, only the logo screen is named.
        engine::Log::Info(std::string("login flow: no ") + (!logo ? "logo screen (LogoUI)" : "main screen (MainUI)") +
                           " in the scene");
        return false;
    }
    engine::SceneObject* go = logo->loginSuccCallGraphGo.Get();
    InstallLoginFlow(go ? go : logo->Owner(), logo->Owner(), main->Owner());
    return true;
}

}  // namespace LoginFlow

void SceneParts::InstallLoginFlow() { LoginFlow::InstallFromScene(); }
