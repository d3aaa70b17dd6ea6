/*
 * Opens and closes the talent screen and switches the role whose talents it draws.
 * InstallTalentFlow adds the button handlers; opening the screen and tapping a role tab both lead
 * to ShowRole, which sets the drawing up again and writes the title. The current role lives in the
 * TalentDrawUI's playerId, which is how the screen can come back to it after a visit to the main
 * screen.
 */
#include "scene/flows/talent/TalentFlow.h"

#include <string>

#include "foundation/context/GameContext.h"
#include "foundation/login/MainUI.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/flows/FlowSupport.h"
#include "scene/screens/TalentScreen.h"

namespace TalentFlow {
namespace {

using FlowSupport::FindInScene;
using FlowSupport::OnClick;

// The role first shown: the first tab's.
int FirstRole(engine::SceneObject* screen) {
    engine::SceneObject* roles = screen->Find(TalentScreen::ROLES);
    if (!roles) return 0;
    // Children without a TalentRoleTab are passed over; if none has one, the result is 0.
    for (engine::SceneObject* tab : roles->Children())
        if (auto* t = tab->GetComponent<TalentRoleTab>()) return t->playerId;
    return 0;
}

void HideDescription(engine::SceneObject* screen) {
    for (const char* name : {TalentScreen::DESC, TalentScreen::DESC_BODY})
        if (engine::SceneObject* o = screen->Find(name)) o->SetActive(false);
}

}  // namespace

// Needs a non-null talents, which it uses at once; the handlers below test their handle before
// calling.
void ShowRole(TalentDrawUI* talents, int playerId) {
    engine::SceneObject* screen = talents->Owner();
    HideDescription(screen);
    talents->EnterCanvasMode();
    // ResetStars takes no role argument, so the id is set before it, and the old role's lights are
    // removed before the stored path is drawn.
    talents->playerId = playerId;
    talents->DestroyAllLight();
    talents->ResetStars();
    // A role named "Mira" at hallow level 3 gives "Talents of Mira · hallow level 3".
    if (engine::SceneObject* o = screen->Find(TalentScreen::TITLE))
        if (auto* title = o->GetComponent<engine::Text>())
            title->text = "Talents of " + ConfigRead::Get<std::string>("角色表", playerId, "name") + " · hallow level " +
                          std::to_string(GameContext::GetHallowLv(playerId));
}

// Both arguments are used without a test, so the caller must rule out null, as InstallFromScene
// does.
void InstallTalentFlow(engine::SceneObject* mainScreen, TalentDrawUI* talents) {
    engine::SceneObject* screen = talents->Owner();
    engine::ObjectRef mainRef(mainScreen), screenRef(screen);
    engine::Handle<TalentDrawUI> ui(talents);
    OnClick(mainScreen->Find(SceneNames::TALENTS_BUTTON), [mainRef, screenRef, ui] {
        TalentDrawUI* t = ui.Get();
        if (!t || !screenRef || !mainRef) return;
        mainRef->SetActive(false);
        // An empty stars list is taken to mean that no role has been drawn yet, and playerId is
        // then ignored in favour of the first tab.
        screenRef->SetActive(true);
        // The role shown last, or the first one; its stored path is drawn again.
        ShowRole(t, t->stars.empty() ? FirstRole(screenRef.Get()) : t->playerId);
    });
    if (engine::SceneObject* roles = screen->Find(TalentScreen::ROLES))
        for (engine::SceneObject* tab : roles->Children())
            if (auto* role = tab->GetComponent<TalentRoleTab>()) {
                // Copied now, so the tab keeps the role it had at install time.
                int pid = role->playerId;
                OnClick(tab, [ui, pid] {
                    if (TalentDrawUI* t = ui.Get()) ShowRole(t, pid);
                });
            }
    OnClick(screen->Find(TalentScreen::BACK_BUTTON), [mainRef, screenRef, ui] {
        // Unlike on opening, each reference is tested by itself, so the main screen returns even
        // if the talent screen has gone.
        if (TalentDrawUI* t = ui.Get()) t->DestroyAllLight();
        if (screenRef) screenRef->SetActive(false);
        if (mainRef) mainRef->SetActive(true);
    });
}

bool InstallFromScene() {
    MainUI* main = FindInScene<MainUI>();
    TalentDrawUI* talents = FindInScene<TalentDrawUI>();
    if (!main || !talents) {
        engine::Log::Info(std::string("talent flow: no ") + (!main ? "main screen (MainUI)" : "talent screen (TalentDrawUI)") +
                          " in the scene");
        return false;
    }
    InstallTalentFlow(main->Owner(), talents);
    return true;
}

}  // namespace TalentFlow

void SceneParts::InstallTalentFlow() { TalentFlow::InstallFromScene(); }
