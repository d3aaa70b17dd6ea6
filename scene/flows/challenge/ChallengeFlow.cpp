/*
 * Wires the button clicks and the graph event that move the player between the main screen, the
 * challenge screen and a challenge battle. InstallFromScene looks for both screens first and adds
 * no handler unless it has both. The handlers then work on their own, by switching scene objects
 * on and off. They hold ObjectRef and Handle values instead of raw pointers and test them when
 * they run, so a target that has gone is skipped.
 */
#include "scene/flows/challenge/ChallengeFlow.h"

#include <functional>
#include <string>

#include "battle/control/BattleRoot.h"
#include "foundation/login/MainUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/flows/FlowSupport.h"
#include "scene/flows/battle/BattleFlow.h"
#include "scene/screens/ChallengeScreen.h"
#include "screens/challenge/ChallengeUI.h"
#include "screens/runes/ChallengeRunesUI.h"

namespace ChallengeFlow {
namespace {

using FlowSupport::FindInScene;
using FlowSupport::OnClick;

// The battle screen covers the small canvas from below this screen: the
// screen leaves while the battle runs, and the battle's way out brings it back.
void InstallBattleStart(engine::SceneObject* screen, ChallengeUI* ui) {
    engine::ObjectRef screenRef(screen);
    // Without a graph machine just this listener is skipped; the start button below is still
    // wired.
    if (vscript::GraphMachine* machine = ui->flowMachine.Get())
        vscript::GraphEvents::OnFlow(machine, ChallengeUI::EVT_ENTER, [screenRef](const vscript::EventArgs&) {
            if (engine::SceneObject* s = screenRef.Get()) s->SetActive(false);
            // The battle root is looked up when the event fires, not when the flow is installed.
            BattleFlow::StartBattle(FindInScene<BattleRoot>());
        });
    // Each lookup passes null on, so a missing canvas, box or panel ends as a null button handed
    // to OnClick.
    engine::SceneObject* big = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    engine::SceneObject* box = big ? big->Find(MsgBox::BOX) : nullptr;
    engine::SceneObject* panel = box ? box->Find(BattleFlow::START_PANEL) : nullptr;
    OnClick(panel ? panel->Find(BattleFlow::START_BUTTON) : nullptr, [screenRef] {
        BattleRoot* root = FindInScene<BattleRoot>();
        engine::SceneObject* s = screenRef.Get();
        // Other battle types start from the same button, so a practice or dungeon battle fails the
        // type test and leaves this screen as it is.
        if (root && s && root->type() == BattleType::Challenge && s->ActiveSelf()) s->SetActive(false);
    });
}

}  // namespace

bool InstallFromScene() {
    MainUI* main = FindInScene<MainUI>();
    ChallengeUI* ui = FindInScene<ChallengeUI>();
    if (!main || !ui) {
        // When both screens are missing, the message names the main screen alone, as it is tested
        // first.
        engine::Log::Info(std::string("challenge flow: no ") +
                          (!main ? "main screen (MainUI)" : "challenge screen (ChallengeUI)") + " in the scene");
        return false;
    }
    engine::SceneObject* screen = ui->Owner();
    engine::ObjectRef mainRef(main->Owner()), screenRef(screen);
    OnClick(main->Owner()->Find(ChallengeScreen::ENTER_BUTTON), [mainRef, screenRef] {
        // Both references are tested before either screen changes, so a click cannot hide one
        // without showing the other.
        if (!mainRef || !screenRef) return;
        mainRef->SetActive(false);
        screenRef->SetActive(true);
    });
    OnClick(screen->Find(ChallengeScreen::BACK_BUTTON), [mainRef, screenRef] {
        if (!mainRef || !screenRef) return;
        screenRef->SetActive(false);
        mainRef->SetActive(true);
    });
    engine::Handle<ChallengeUI> h(ui);
    OnClick(screen->Find(ChallengeScreen::FIGHT_BUTTON), [h] {
        if (ChallengeUI* c = h.Get()) c->InitBattle();
    });
    InstallBattleStart(screen, ui);

    engine::SceneObject* runes = screen->Find(ChallengeScreen::RUNES);
    // With no runes object this reference and the collection handle below are both empty, and
    // their two buttons do nothing when clicked.
    engine::ObjectRef runesRef(runes);
    OnClick(screen->Find(ChallengeScreen::RUNES_BUTTON), [runesRef] {
        if (runesRef) runesRef->SetActive(true);
    });
    engine::Handle<ChallengeRunesUI> collection(runes ? runes->GetComponent<ChallengeRunesUI>() : nullptr);
    OnClick(screen->Find(ChallengeScreen::OPEN_BOX_BUTTON), [collection] {
        if (ChallengeRunesUI* c = collection.Get()) c->OpenBox();
    });
    return true;
}

}  // namespace ChallengeFlow

void SceneParts::InstallChallengeFlow() { ChallengeFlow::InstallFromScene(); }
