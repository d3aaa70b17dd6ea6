#pragma once
// Equipment and heal bonuses: the buff joins one of the fighter's events while
// it lasts. Equipment bonuses raise the overflow the next weapon or shield put
// on receives; heal bonuses raise the amount of a heal of one kind.
#include "content/buffs/BuffEffect.h"
#include "content/buffs/EventToken.h"

class Card;

namespace Buffs {

// Joins a fighter event when made or restored and leaves it when it ends.
class FighterEventBuff : public BuffEffect {
public:
    void OnCreate(Buff&) override { Join(); }
    void OnClone(const BuffRecord&) override { Join(); }
    void OnRemove(Buff&) override { _token.Release(); }

protected:
    virtual EventToken Subscribe() = 0;

private:
    void Join() { _token = Subscribe(); }
    EventToken _token;
};

// Which overflow of the fighter a piece of equipment put on receives.
enum class Overflow { WeaponAttack, WeaponDurability, ShieldDefence, ShieldDurability };

class EquipBonus : public FighterEventBuff {
protected:
    EquipBonus(Overflow what, int add) : _what(what), _add(add) {}
    EventToken Subscribe() override;

private:
    void OnEquip(Card* card, Player* player);
    Overflow _what;
    int _add;
};
class buff10021 : public EquipBonus {
public:
    buff10021() : EquipBonus(Overflow::WeaponAttack, 2) {}
};
class buff10022 : public EquipBonus {
public:
    buff10022() : EquipBonus(Overflow::ShieldDefence, 2) {}
};
class buff10023 : public EquipBonus {
public:
    buff10023() : EquipBonus(Overflow::WeaponDurability, 1) {}
};
class buff10024 : public EquipBonus {
public:
    buff10024() : EquipBonus(Overflow::ShieldDurability, 1) {}
};

// Adds to every heal of one kind, of hit points or of stamina. The amount is
// added whatever its sign, so a hurt over rounds (poison, a map's chill) is
// softened by a bonus to heals over rounds too.
class HealBonus : public FighterEventBuff {
protected:
    HealBonus(bool stamina, HealType kind, int add) : _stamina(stamina), _kind(kind), _add(add) {}
    EventToken Subscribe() override;

private:
    void OnHeal(Player* player, HealType type, int& amount);
    bool _stamina;
    HealType _kind;
    int _add;
};
class buff10025 : public HealBonus {
public:
    buff10025() : HealBonus(false, HealType::Persistent, 5) {}
};
class buff10026 : public HealBonus {
public:
    buff10026() : HealBonus(false, HealType::Moment, 10) {}
};
class buff10027 : public HealBonus {
public:
    buff10027() : HealBonus(true, HealType::Persistent, 10) {}
};
class buff10028 : public HealBonus {
public:
    buff10028() : HealBonus(true, HealType::Persistent, 20) {}
};

}  // namespace Buffs
