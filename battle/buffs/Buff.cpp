/*
 * Carries one buff from creation or restore to its end, keeping its effect object, round count and
 * panel icon in step. The effect is looked up by name and may be missing, so its hooks are
 * guarded. Both the countdown in AftOnUse and an outside removal end in OnRemove, which runs the
 * removal hook at most once.
 */
#include "battle/buffs/Buff.h"

#include <fmt/format.h>

#include "battle/buffs/BuffIcon.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenAnim.h"

namespace Buffs {

Buff::Buff() = default;

// The icon test comes after OnCreate, so a round or needIcon changed by that hook counts. A round
// of -1 or above 0 gets an icon, 0 does not.
Buff::Buff(const std::string& id_, int round_, bool needIcon_, float val_, int layer_) {
    id = id_;
    round = round_;
    needIcon = needIcon_;
    val = val_;
    layer = layer_;
    MakeLogic(true);
    if (logic) logic->OnCreate(*this);
    if (round != 0 && round >= -1 && needIcon) CreateIcon();
    ResetIcon();
}

Buff::~Buff() {
    if (BuffIcon* icon = _icon.Get()) icon->ForgetBuff();
}

BuffIcon* Buff::Icon() const { return _icon.Get(); }

void Buff::MakeLogic(bool logMissing) {
    const std::string& name = id.value_or("");
    _row = ConfigRead::GetEntity(TABLE, name);
    logic = ContentRegistry::Create<IBuff>(CLASS_PREFIX + name);
    if (!logic && logMissing) engine::Log::Error(fmt::format("buff脚本：{0} 不存在，请通知Varnek。", name));
}

// From round 2, the first use leaves 1 and the second reaches 0 and ends the buff; -1 is not
// counted down.
void Buff::AftOnUse() {
    // A finished buff stays finished (counting down from 0 would make it permanent).
    if (round != -1 && round != 0) {
        --round;
        ResetIcon();
    }
    used = true;
    if (round == 0) OnRemove(false);
}

void Buff::Clone(const BuffRecord& saved) {
    id = saved.id;
    round = saved.round;
    needIcon = saved.needIcon;
    val = saved.val;
    layer = saved.layer;
    MakeLogic(false);
    if (logic) logic->OnClone(saved);
    if ((round > 0 || round == -1) && needIcon) CreateIcon();
    ResetIcon();
}

std::shared_ptr<BuffRecord> Buff::ToRecord() const {
    // Copies the base part only, so the effect, the icon and the removed flag stay behind.
    return std::make_shared<BuffRecord>(static_cast<const BuffRecord&>(*this));
}

void Buff::ResetIcon() {
    if (BuffIcon* icon = _icon.Get()) {
        icon->SetRound(round);
        icon->ResetLayerText();
    }
}

void Buff::RestartIconAnim() {
    if (BuffIcon* icon = _icon.Get())
        if (engine::SceneObject* panel = icon->Owner()->Find(BuffIcon::STACK_PANEL))
            engine::TweenAnim::RestartAll(panel);
}

void Buff::CreateIcon() {
    BuffIcon* icon = BuffIcon::NewOnPanel("buff " + id.value_or(""));
    if (!icon) return;
    _icon = icon;
    icon->SetId(id.value_or(""), round, this);
}

void Buff::RmIcon(bool jump) { OnRemove(jump); }

void Buff::OnRemove(bool jump) {
    if (!_removed) {
        // Set before the hook runs, so a hook that leads back here does not start itself again. A
        // silent removal sets it too, which rules out a later hook call.
        _removed = true;
        if (!jump && logic) logic->OnRemove(*this);
    }
    if (BuffIcon* icon = _icon.Get()) {
        icon->ForgetBuff();
        engine::Scene::Destroy(icon->Owner());
    }
    _icon = {};
}

}  // namespace Buffs
