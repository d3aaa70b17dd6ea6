/*
 * Leads between the main screen, the practice map, its difficulty selector and a practice battle
 * by switching scene objects on and off. InstallFromScene needs the map; the main screen, the
 * start button and the role list are optional, and a missing one costs just its own part. The map
 * is hidden by its back button and, once the battle view is on, by the dialog's start button. The
 * role list's handlers change no screen and just end the camera blur.
 */
#include "scene/flows/practice/PracticeFlow.h"

#include <functional>
#include <string>

#include "battle/control/BattleRoot.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/login/MainUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/flows/FlowSupport.h"
#include "scene/screens/PracticeScreen.h"
#include "screens/practice/PracticeMapUI.h"

namespace PracticeFlow {
namespace {

using FlowSupport::FindInScene;
using FlowSupport::OnClick;

// The event goes to the camera object's graph with BLUR as its argument; with no context or no
// camera nothing is raised.
void EndBlur() {
    if (GameContext* gc = GameContext::inst)
        if (engine::SceneObject* cam = gc->graphCamera.Get())
            vscript::GraphEvents::Raise(cam, "取消模糊", {SelectPieceRoleUI::BLUR});
}

// The battle-start confirm's start button: once the battle's own flow has
// shown the battle screen for a practice battle, the map steps aside.
void InstallBattleStart(engine::SceneObject* screen) {
    engine::SceneObject* big = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    engine::SceneObject* start = big ? big->Find(std::string(MsgBox::BOX) + "/panel_battlestart/btn_start") : nullptr;
    engine::ObjectRef screenRef(screen);
    OnClick(start, [screenRef] {
        BattleRoot* root = BattleRoot::inst;
        engine::SceneObject* view = root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr;
        // If the battle did not start, its view is off and the map stays, so the player still has
        // a screen. The test happens within the click itself, so the handler that shows the view
        // has to run before this one.
        if (!root || root->type() != BattleType::Practice || !view || !view->ActiveSelf()) return;
        if (engine::SceneObject* s = screenRef.Get()) s->SetActive(false);
    });
}

void InstallRoleList(SelectPieceRoleUI* list) {
    if (!list) return;
    // A pick and the close button arrive by separate routes, so each ends the blur itself. The
    // picked value is not needed.
    list->practiceSelectPlayer.Add([](int) { EndBlur(); });
    engine::Handle<SelectPieceRoleUI> h(list);
    OnClick(list->Owner()->Find("anim/btn_close"), [h] {
        // The list has other modes, and closing it in one of those must not raise the event here.
        if (SelectPieceRoleUI* l = h.Get(); l && l->mode() == SelectPieceRoleUI::Mode::Practice) EndBlur();
    });
}

}  // namespace

void OpenMap(engine::SceneObject* mainScreen, PracticeMapUI* map) {
    // Tested first, so the main screen is not hidden when there is no map to show.
    if (!map) return;
    if (mainScreen) mainScreen->SetActive(false);
    map->Owner()->SetActive(true);
}

bool InstallFromScene() {
    PracticeMapUI* map = FindInScene<PracticeMapUI>();
    if (!map) {
        engine::Log::Info("practice flow: no practice map (PracticeMapUI) in the scene");
        return false;
    }
    engine::SceneObject* screen = map->Owner();
    MainUI* main = FindInScene<MainUI>();
    engine::Handle<PracticeMapUI> ui(map);
    engine::ObjectRef mainRef(main ? main->Owner() : nullptr), screenRef(screen);
    if (main)
        OnClick(main->Owner()->Find(PracticeScreen::ENTER_BUTTON), [mainRef, ui] { OpenMap(mainRef.Get(), ui.Get()); });
    engine::ObjectRef selector(screen->Find(PracticeScreen::SELECTOR));
    OnClick(screen->Find(PracticeScreen::BACK_BUTTON), [mainRef, screenRef, selector] {
        // The selector is switched off by itself because an object keeps its own active state
        // while its parent is hidden; left on, it would be open at the map's next showing.
        if (engine::SceneObject* s = selector.Get()) s->SetActive(false);
        if (engine::SceneObject* s = screenRef.Get()) s->SetActive(false);
        if (engine::SceneObject* m = mainRef.Get()) m->SetActive(true);
    });
    OnClick(screen->Find(PracticeScreen::DIFFICULTY_BUTTON), [selector] {
        if (engine::SceneObject* s = selector.Get()) s->SetActive(true);
    });
    InstallBattleStart(screen);
    InstallRoleList(map->selectUI.Get());
    return true;
}

}  // namespace PracticeFlow

void SceneParts::InstallPracticeFlow() { PracticeFlow::InstallFromScene(); }
