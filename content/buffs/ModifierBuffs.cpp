/*
 * Applies timed changes to the battle's shared buff manager and takes them back. ModifierBuff adds
 * a number to the field its constructor chose, while ForbidKind sets a flag there. The subclasses
 * supply the amount and any display pulse. Without a battle Manager gives null and these effects
 * do nothing.
 */
#include "content/buffs/ModifierBuffs.h"

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"

using namespace BuffSupport;

namespace Buffs {

namespace {

BuffManager* Manager() {
    BattleRoot* r = Root();
    return r ? &r->buffMgr : nullptr;
}

// The member pointer picks which animation slot of the preset to pulse; a null anywhere on the way
// ends the call quietly. Running tweens are killed first so that they do not mix with the
// restarted one.
void RestartEquipPulse(engine::ObjectRef RootPreset::*anim) {
    BattleRoot* r = Root();
    RootPreset* preset = r ? r->preset.Get() : nullptr;
    engine::SceneObject* obj = preset ? (preset->*anim).Get() : nullptr;
    if (!obj) return;
    engine::Tweens::Kill(obj);
    engine::TweenAnim::Restart(obj, "equip");
}

}  // namespace

template <class T>
void ModifierBuff<T>::Apply(const BuffRecord& buff) {
    BuffManager* m = Manager();
    // A second Apply while _on is set is ignored; otherwise _applied would be overwritten and the
    // first amount could no longer be taken back.
    if (!m || _on) return;
    _applied = Amount(buff);
    m->*_field += _applied;
    _on = true;
    Applied();
}

template <class T>
void ModifierBuff<T>::OnRemove(Buff&) {
    BuffManager* m = Manager();
    if (!m || !_on) return;
    // Subtracts the stored amount, not a fresh Amount(), since the row or record may read
    // differently by now.
    m->*_field -= _applied;
    _on = false;
}

template class ModifierBuff<int>;
template class ModifierBuff<float>;

int AttackBonus::Amount(const BuffRecord& buff) const { return Column<int32_t>(buff, "攻击"); }

void AttackBonus::Applied() { RestartEquipPulse(&RootPreset::weaponAnim); }

int DefenceBonus::Amount(const BuffRecord& buff) const { return Column<int32_t>(buff, "护甲"); }

void DefenceBonus::Applied() { RestartEquipPulse(&RootPreset::shieldAnim); }

float CritBonus::Amount(const BuffRecord& buff) const { return Percent(buff, "暴击"); }

float PalsyBonus::Amount(const BuffRecord& buff) const { return Percent(buff, "麻痹"); }

float VampireBonus::Amount(const BuffRecord& buff) const { return Column<float>(buff, "吸血"); }

void ForbidKind::Forbid() {
    if (BuffManager* m = Manager()) m->*_flag = true;
}

void ForbidKind::OnRemove(Buff&) {
    if (BuffManager* m = Manager()) m->*_flag = false;
}

// The flag goes up first, then the buff under the other id is ended.
void buff10015::Forbid() {
    ForbidKind::Forbid();
    if (BuffManager* m = Manager()) m->Remove("buff10003");
}

}  // namespace Buffs
