/*
 * Turns equipment and heal bonuses into handlers on the fighter's events. Subscribe picks the
 * event from the constructor's arguments and hands its token to the base class, which holds it
 * until the buff is removed. The handlers then raise an overflow field or the heal amount in
 * place.
 */
#include "content/buffs/BonusBuffs.h"

#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"

using namespace BuffSupport;

namespace Buffs {

EventToken EquipBonus::Subscribe() {
    BattleRoot* r = Root();
    if (!r || !r->player) return {};
    const bool weapon = _what == Overflow::WeaponAttack || _what == Overflow::WeaponDurability;
    return EventToken::Join(r->player, weapon ? &Player::onWeapon : &Player::onShield,
                            [this](Card* card, Player* player) { OnEquip(card, player); });
}

void EquipBonus::OnEquip(Card*, Player* player) {
    if (!player) return;
    switch (_what) {
        case Overflow::WeaponAttack: player->atkAddOverflow += _add; break;
        case Overflow::WeaponDurability: player->atkRoundOverflow += _add; break;
        case Overflow::ShieldDefence: player->defAddOverflow += _add; break;
        case Overflow::ShieldDurability: player->defRoundOverflow += _add; break;
    }
}

EventToken HealBonus::Subscribe() {
    BattleRoot* r = Root();
    if (!r || !r->player) return {};
    return EventToken::Join(r->player, _stamina ? &Player::onHealPower : &Player::onHeal,
                            [this](Player* player, HealType type, int& amount) { OnHeal(player, type, amount); });
}

void HealBonus::OnHeal(Player*, HealType type, int& amount) {
    // The amount is a reference, so the change reaches the code that raised the event: with a
    // bonus of 5, -3 becomes 2.
    if (type == _kind) amount += _add;
}

}  // namespace Buffs
