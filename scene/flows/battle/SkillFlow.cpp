/*
 * Plays the curtain and the freeze flash for skill events on the battle's effect object, and tells
 * the battle when they end. InstallFromScene builds the flash, adds SkillGraphAnims to the effect
 * object and hands it both visuals through Wire. The curtain reports its end by a timer, the flash
 * by its tween's completion; both set graphSkillAnimEnd on the current BattleRoot.
 */
#include "scene/flows/battle/SkillFlow.h"

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/roots/SceneWidgets.h"

namespace SkillFlow {
namespace {

// BuildFreezeFx gives the tween this id, and Wire and PlayFreeze look it up by the same one. If
// they differed, PlayFreeze would find no tween and report the end at once.
constexpr const char* FREEZE_TWEEN = "show";

void AnimEnded() {
    if (BattleRoot* r = BattleRoot::inst) r->graphSkillAnimEnd = true;
}

// A pale flash over the board with the skill's name; its tween's end hides it.
engine::SceneObject* BuildFreezeFx(engine::SceneObject* screen) {
    engine::SceneObject* fx = SceneWidgets::FullRect(screen, FREEZE_FX);
    engine::Image* img = SceneWidgets::Picture(fx, "fx_freeze", {1920, 1080});
    img->color = {0.6f, 0.85f, 1, 0.35f};
    // The flash covers the whole screen, so it must not catch the taps meant for the board.
    img->raycastTarget = false;
    std::string name = ConfigRead::Get<std::string>("技能表", FREEZE_EVENT, "name");
    SceneWidgets::Label(fx, "txt_skill", {0, 250}, name, 48);
    auto* show = fx->AddComponent<engine::TweenAnim>();
    show->id = FREEZE_TWEEN;
    show->kind = engine::TweenAnim::Kind::Scale;
    show->to = {1.05f, 1.05f, 1};
    show->duration = FREEZE_SECONDS;
    // The tween waits for PlayFreeze to restart it; started by itself, it would report an end for
    // a skill nobody used.
    show->autoPlay = false;
    fx->SetActive(false);
    return fx;
}

}  // namespace

// Reads neither visual, so it does not matter whether Wire runs before or after it.
void SkillGraphAnims::OnCreate() {
    engine::Handle<SkillGraphAnims> self(this);
    _curtain = vscript::GraphEvents::OnCustom(Owner(), CURTAIN_EVENT, [self](const vscript::EventArgs&) {
        if (SkillGraphAnims* me = self.Get()) me->DropCurtain();
    });
    _freeze = vscript::GraphEvents::OnCustom(Owner(), FREEZE_EVENT, [self](const vscript::EventArgs&) {
        if (SkillGraphAnims* me = self.Get()) me->PlayFreeze();
    });
}

// Call it once per flash: another call would add a second completion handler. Either object may be
// null, and its part is then skipped.
void SkillGraphAnims::Wire(engine::SceneObject* curtain, engine::SceneObject* freeze) {
    blackDot = curtain;
    freezeFx = freeze;
    // Keeps the curtain's starting alpha, since a lifting tween changes the image's own value and
    // DropCurtain needs the original back.
    if (curtain)
        if (auto* img = curtain->GetComponent<engine::Image>()) _curtainAlpha = img->color.a;
    if (auto* show = freeze ? engine::TweenAnim::Find(freeze, FREEZE_TWEEN) : nullptr) {
        engine::ObjectRef ref(freeze);
        show->onComplete.Add([ref] {
            // Hides the flash before reporting, so it is already off the screen when the battle
            // sees the flag.
            if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
            AnimEnded();
        });
    }
}

void SkillGraphAnims::OnDestroy() {
    vscript::GraphEvents::Remove(_curtain);
    vscript::GraphEvents::Remove(_freeze);
}

// The timer runs even without a curtain object, so the skill still gets its end after 0.5 s.
void SkillGraphAnims::DropCurtain() {
    if (engine::SceneObject* dot = blackDot.Get()) {
        // A curtain still lifting comes down again.
        engine::Tweens::Kill(dot);
        if (auto* img = dot->GetComponent<engine::Image>()) img->color.a = _curtainAlpha;
        dot->SetActive(true);
    }
    engine::Timer::Start({.duration = CURTAIN_SECONDS, .onComplete = &AnimEnded, .owner = Owner()});
}

void SkillGraphAnims::PlayFreeze() {
    engine::SceneObject* fx = freezeFx.Get();
    if (!fx || !engine::TweenAnim::Find(fx, FREEZE_TWEEN)) {
        // Nothing to play: the skill must not wait for ever.
        AnimEnded();
        return;
    }
    // Shown first, then restarted, because the flash is inactive between plays.
    fx->SetActive(true);
    engine::TweenAnim::Restart(fx, FREEZE_TWEEN);
}

bool InstallFromScene() {
    // The scene is still being built, so BattleRoot::inst is not set yet.
    BattleRoot* root = nullptr;
    for (engine::SceneObject* o : engine::Scene::Roots())
        if ((root = o->GetComponentInChildren<BattleRoot>(true))) break;
    RootPreset* p = root ? root->preset.Get() : nullptr;
    engine::SceneObject* target = p ? p->graphEffectGo.Get() : nullptr;
    engine::SceneObject* screen = root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr;
    if (!target || !screen) {
        engine::Log::Info("skill flow: no battle screen in the scene");
        return false;
    }
    // A non-null target means that p is set too, so p needs no check of its own here.
    target->AddComponent<SkillGraphAnims>()->Wire(p->blackDot.Get(), BuildFreezeFx(screen));
    return true;
}

}  // namespace SkillFlow

void SceneParts::InstallSkillFlow() { SkillFlow::InstallFromScene(); }
