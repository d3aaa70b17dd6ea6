// The logo screen on the small canvas: the game's name and the login button.
// LogoUI initialises the platform when it starts; the login flow takes the
// player on to the main screen after "登录成功", raised on the screen itself.
#include "foundation/login/LogoUI.h"
#include "platform/engine/Scene.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/roots/SceneWidgets.h"

void SceneParts::BuildLogoScreen() {
    engine::SceneObject* screen = SceneWidgets::SmallCanvasScreen(SceneNames::LOGO_SCREEN, "logo screen");
    if (!screen) return;
    SceneWidgets::Picture(screen, "logo_bg", {1920, 1080})->raycastTarget = false;
    SceneWidgets::Label(screen, "txt_title", {0, 220}, "<size=72>Kestrelmoor</size>", 72);
    SceneWidgets::Label(screen, "txt_subtitle", {0, 130}, "A weekly dungeon of cards", 32);

    auto* logo = screen->AddComponent<LogoUI>();
    logo->loginSuccCallGraphGo = engine::ObjectRef(screen);
    engine::Button* login =
        SceneWidgets::LabelledButton(screen, SceneNames::LOGIN_BUTTON, {0, -160}, {360, 100}, "btn_gold", "Log in");
    engine::Handle<LogoUI> ui(logo);
    login->onClick.Add([ui] {
        if (LogoUI* l = ui.Get()) l->PlatformLogin();
    });
}
