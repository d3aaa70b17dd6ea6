/*
 * Runs one skill button from its price to its use. SetSkill binds the skill and ResetCost derives
 * whether it is active and what it costs; OnClick later charges that stored cost. A press lowers
 * the button and starts a hold timer. If the timer fires, OnHold takes over and the release does
 * nothing more; otherwise OnPointerUp cancels it, tries the use and lets the button rise. OnStart
 * has to record the resting height before the first press, which is measured from it.
 */
#include "battle/skills/SkillBtn.h"

#include <algorithm>
#include <cmath>

#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/skills/SkillDescUI.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/meta/Talent.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/vscript/GraphEvents.h"

namespace {

constexpr float PRESS_DEPTH = 15;
constexpr float RISE_SECONDS = 0.2f;

BattleRoot* Root() { return BattleRoot::inst; }

Player* Fighter() {
    BattleRoot* r = Root();
    return r ? r->player.get() : nullptr;
}

// The button's height: its rectangle's anchored y (its local y on the canvas).
float GetY(engine::SceneObject* o) {
    if (auto* r = o->GetComponent<engine::UiRect>()) return r->anchoredPosition.y;
    return o->LocalPosition().y;
}

void SetY(engine::SceneObject* o, float y) {
    if (auto* r = o->GetComponent<engine::UiRect>()) {
        r->anchoredPosition.y = y;
        return;
    }
    Vec3 p = o->LocalPosition();
    p.y = y;
    o->SetLocalPosition(p);
}

}  // namespace

// The identifier is stored before ResetCost, which looks up the table row and the talent changes
// by it.
void SkillBtn::SetSkill(std::shared_ptr<Skills::ISkill> skill, const std::string& id) {
    _skill = std::move(skill);
    skillId = id;
    if (engine::Text* t = nameText.Get()) t->text = ConfigRead::Get<std::string>("技能表", skillId, "name");
    ResetCost();
}

void SkillBtn::ResetCost() {
    if (!_skill || skillId.empty()) return;
    bool passive = ConfigRead::Get<bool>("技能表", skillId, "被动");
    if (engine::SceneObject* c = costGo.Get()) c->SetActive(!passive);
    if (engine::Text* t = textPassive.Get()) t->Owner()->SetActive(passive);
    // OnClick refuses an inactive button, so a passive skill can still be held for its description
    // but not used.
    active = !passive;
    if (passive) {
        _cost = 0;
        if (engine::Text* t = textPassive.Get()) t->text = "被动";
        if (engine::Text* t = costText.Get()) t->color = NOR_COLOR;
        return;
    }
    _cost = ConfigRead::Get<int32_t>("技能表", skillId, "消耗");
    // Changes apply in list order, and only for talents the player has. From a base cost of 10, a
    // value of 3 leaves 7; a share of 0.5 then takes 3.5 rounded up to 4, leaving 3.
    if (const auto* changes = TalentCons::CostAddit().get(skillId))
        for (const auto& change : *changes) {
            if (!Talent::inst || !Talent::inst->Get(change.tid)) continue;
            if (change.type == TalentAdditCostType::Value) _cost -= static_cast<int>(change.val);
            // A share of the cost as already lowered by the changes before it.
            else _cost -= static_cast<int>(std::ceil(change.val * static_cast<float>(_cost)));
        }
    if (engine::Image* img = costImg.Get()) {
        Player* p = Fighter();
        // Without a fighter the role comes from the scene's preset, and failing that is 0.
        int role = p ? p->playerId : (Root() && Root()->preset ? Root()->preset->playerId : 0);
        auto ref = ConfigRead::Get<tabledb::ImageRef>("角色表", role, "技能资源图");
        if (!ref.empty()) {
            img->sprite = AssetsMgr::SpriteOrNamed(ref.name);
            img->SetNativeSize();
        }
    }
    // Stacked reductions stop at zero; a negative cost would add to the skill resource in OnClick.
    _cost = std::max(0, _cost);
    if (engine::Text* t = costText.Get()) t->text = std::to_string(_cost);
    ResetCostColor();
}

// Compares against the stored cost without deriving it again, so it suits a mere change of the
// skill resource. Having exactly the cost counts as enough.
void SkillBtn::ResetCostColor() {
    if (_cost <= 0) return;
    engine::Text* t = costText.Get();
    Player* p = Fighter();
    if (!t || !p) return;
    t->color = p->crystal() < _cost ? LACK_COLOR : NOR_COLOR;
}

void SkillBtn::OnClick() {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!active || !r || !p || r->over || !_skill || r->guiBlock || r->onJump) return;
    if (p->crystal() < _cost) {
        MsgBox::Show("BattleScene_7");
        return;
    }
    // The first use of anything starts the battle, even a use the skill refuses.
    if (!r->started) {
        r->OnBattleStart();
        BattleGUIHelper::ResetJumpDesc(r);
    }
    // A refusal leaves before anything is paid.
    if (!_skill->Check()) return;
    bool saved = r->type() == BattleType::Challenge && LocalData::stash->RuneSaveSkillCost();
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow. With 5 of 10 held and a cost of 3, 2 remain.
    if (!saved) p->crystal(std::clamp(p->crystal() - _cost, 0, std::max(0, p->crystalTotal)));
    BattleGUIHelper::RefreshPlayerUI(r, false);
    // Runs last, so the skill acts on a fighter that has already paid.
    _skill->OnUse();
}

void SkillBtn::OnPointerDown(engine::PointerEventData&) {
    _showDetail = false;
    engine::SceneObject* o = Owner();
    // A rise still running from the last release would otherwise pull the button back up during
    // this press.
    engine::Tweens::Kill(o);
    SetY(o, _originY - PRESS_DEPTH);
    // The callback holds a handle and checks it, as the button may be gone when the timer ends.
    engine::Handle<SkillBtn> self(this);
    engine::Timer::Start({.duration = HOLD_SECONDS,
                          .onComplete =
                              [self] {
                                  if (SkillBtn* b = self.Get()) b->OnHold();
                              },
                          .owner = o,
                          .pauseWhileHidden = false});
}

void SkillBtn::OnHold() {
    // Set before the early return, so the release after a full hold never counts as a click, even
    // when the battle has ended meanwhile.
    _showDetail = true;
    BattleRoot* r = Root();
    if (r && r->over) return;
    if (GameContext::inst) {
        vscript::GraphEvents::Raise(GameContext::inst->graphCamera.Get(), "模糊", {vscript::Value(0.1f)});
        if (engine::SceneObject* big = GameContext::inst->canvasBig.Get())
            if (engine::SceneObject* panel = big->Find(SkillDescUI::PANEL)) {
                panel->SetActive(true);
                if (auto* ui = panel->GetComponent<SkillDescUI>()) ui->Show(skillId);
            }
    }
    Rise();
}

void SkillBtn::Rise() {
    engine::SceneObject* o = Owner();
    auto* rect = o->GetComponent<engine::UiRect>();
    if (!rect) {
        SetY(o, _originY);
        return;
    }
    engine::Handle<SkillBtn> self(this);
    // From a resting height of 40 a press goes to 25 and the rise aims at 25 + 15 = 40. Setting
    // the resting height on completion removes any drift if the rise began elsewhere.
    engine::Tweens::AnchorPosY(rect, GetY(o) + PRESS_DEPTH, RISE_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (SkillBtn* b = self.Get()) SetY(b->Owner(), b->_originY);
        });
}

void SkillBtn::OnPointerUp(engine::PointerEventData&) {
    // Stops a pending hold, so a short press cannot open the description after its release.
    engine::Timer::CancelAll(Owner());
    if (_showDetail) return;
    OnClick();
    Rise();
}

void SkillBtn::OnStart() { _originY = GetY(Owner()); }
