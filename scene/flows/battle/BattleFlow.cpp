/*
 * Wires the battle screen's start button, quit event and skill effects while the scene is being
 * built, and answers them during play. InstallFromScene finds the BattleRoot and hangs handlers on
 * the scene's objects; these keep handles and check them when they run. A start click goes through
 * StartBattle, which shows the screen, starts the battle and then plays the banner. A custom event
 * on the effect object goes through SkillGraphAnims, whose timer ends by setting graphSkillAnimEnd
 * on the current BattleRoot.
 */
#include "scene/flows/battle/BattleFlow.h"

#include <string>

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneParts.h"
#include "scene/flows/battle/BattleResultFlow.h"
#include "scene/SceneNames.h"

namespace BattleFlow {
namespace {

engine::SceneObject* Screen(BattleRoot* root) { return root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr; }

// Looks up BattleRoot::inst when the timer fires, not when it starts, so nothing happens if there
// is no battle root by then.
void SetGraphFlag() {
    if (BattleRoot* r = BattleRoot::inst) r->graphSkillAnimEnd = true;
}

// Its start button is the graph's: it starts the battle the set-up prepared.
void InstallStartButton(BattleRoot* root) {
    // A missing parent passes null down the chain, so the one check on the button below also
    // covers the canvas, the box and the panel.
    engine::SceneObject* big = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    engine::SceneObject* box = big ? big->Find(MsgBox::BOX) : nullptr;
    engine::SceneObject* panel = box ? box->Find(START_PANEL) : nullptr;
    engine::SceneObject* btn = panel ? panel->Find(START_BUTTON) : nullptr;
    auto* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("battle flow: no start button on the battle-start confirm");
        return;
    }
    engine::Handle<BattleRoot> ctl(root);
    engine::ObjectRef panelRef(panel), boxRef(box);
    button->onClick.Add([ctl, panelRef, boxRef] {
        // The dialog closes before StartBattle shows the screen: OriginScreens records the active
        // screens at that moment, and a dialog still open among them would come back on leaving
        // the battle.
        if (engine::SceneObject* p = panelRef.Get()) p->SetActive(false);
        if (engine::SceneObject* b = boxRef.Get()) b->SetActive(false);
        StartBattle(ctl.Get());
    });
}

void InstallQuit(BattleRoot* root) {
    RootPreset* p = root->preset.Get();
    engine::SceneObject* quit = p ? p->quitBattleBtn.Get() : nullptr;
    if (!quit) return;
    engine::Handle<BattleRoot> ctl(root);
    // Leaving the battle returns to the screen it was started from.
    vscript::GraphEvents::OnCustom(quit, BattleSceneNames::EVT_END, [ctl](const vscript::EventArgs&) {
        if (BattleRoot* r = ctl.Get()) BattleResultFlow::ReturnToOrigin(r);
    });
}

}  // namespace

void SkillGraphAnims::OnCreate() {
    // Needs blackDot already set. InstallFromScene sets it just after AddComponent, which is early
    // enough because creation steps run later.
    if (engine::SceneObject* dot = blackDot.Get())
        if (auto* img = dot->GetComponent<engine::Image>()) _curtainAlpha = img->color.a;
    engine::Handle<SkillGraphAnims> self(this);
    _listener = vscript::GraphEvents::OnRaised().Add([self](const vscript::RaisedEvent& ev) {
        SkillGraphAnims* me = self.Get();
        if (!me || !ev.delivered || ev.kind != vscript::GraphEventKind::Custom) return;
        // The listener is not tied to one object, so events aimed at other objects are dropped
        // here.
        if (ev.target.Get() != me->Owner()) return;
        me->OnEvent(ev.name);
    });
}

void SkillGraphAnims::OnDestroy() { vscript::GraphEvents::OnRaised().Remove(_listener); }

// The timer starts even when the curtain object is missing, so the flag is still set: after 0.5 s
// for the curtain event, after 0.6 s for other names.
void SkillGraphAnims::OnEvent(const std::string& name) {
    float seconds = EFFECT_SECONDS;
    if (name == BattleSceneNames::EVT_CURTAIN) {
        seconds = CURTAIN_SECONDS;
        if (engine::SceneObject* dot = blackDot.Get()) {
            // A curtain still lifting comes down again.
            engine::Tweens::Kill(dot);
            if (auto* img = dot->GetComponent<engine::Image>()) img->color.a = _curtainAlpha;
            dot->SetActive(true);
        }
    }
    engine::Timer::Start({.duration = seconds, .onComplete = &SetGraphFlag, .owner = Owner()});
}

void StartBattle(BattleRoot* root) {
    // Nothing set up: there is no battle to start.
    if (!root || !root->player) {
        engine::Log::Error("battle flow: start asked with no battle set up");
        return;
    }
    // A missing screen does not stop the battle; it starts, and the notice is ended directly
    // below.
    engine::SceneObject* screen = Screen(root);
    if (screen) screen->SetActive(true);
    root->BattleStart();
    engine::SceneObject* banner = screen ? screen->Find(START_BANNER) : nullptr;
    if (!banner || !engine::TweenAnim::Find(banner, BANNER_TWEEN)) {
        // Without the banner nothing would end the start notice.
        root->OnNoticeEnd();
        return;
    }
    banner->SetActive(true);
    engine::TweenAnim::Restart(banner, BANNER_TWEEN);
}

bool InstallFromScene() {
    // The scene is still being built: creation steps (and so BattleRoot::inst)
    // have not run yet.
    BattleRoot* root = nullptr;
    for (engine::SceneObject* o : engine::Scene::Roots())
        if ((root = o->GetComponentInChildren<BattleRoot>(true))) break;
    RootPreset* p = root ? root->preset.Get() : nullptr;
    if (!p) {
        engine::Log::Info("battle flow: no battle screen in the scene");
        return false;
    }
    // The effect object is optional: without it the two buttons are still installed and the result
    // is still true.
    if (engine::SceneObject* fx = p->graphEffectGo.Get()) {
        auto* anims = fx->AddComponent<SkillGraphAnims>();
        anims->blackDot = p->blackDot;
    }
    InstallStartButton(root);
    InstallQuit(root);
    return true;
}

}  // namespace BattleFlow

void SceneParts::InstallBattleFlow() { BattleFlow::InstallFromScene(); }
