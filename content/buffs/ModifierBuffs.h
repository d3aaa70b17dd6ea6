#pragma once
// Modifiers: the buff adds its amount to one of the buff manager's battle-wide
// modifiers when made (and again when a saved battle restores it) and takes
// back exactly what it added when it ends, so two buffs on one modifier do not
// undo each other.
#include "battle/buffs/BuffManager.h"
#include "content/buffs/BuffEffect.h"

namespace Buffs {

template <class T>
class ModifierBuff : public BuffEffect {
public:
    void OnCreate(Buff& buff) override { Apply(buff); }
    void OnClone(const BuffRecord& saved) override { Apply(saved); }
    void OnRemove(Buff&) override;

protected:
    explicit ModifierBuff(T BuffManager::*field) : _field(field) {}
    virtual T Amount(const BuffRecord& buff) const = 0;
    // After the amount is applied (the equipment pulses).
    virtual void Applied() {}

private:
    void Apply(const BuffRecord& buff);

    T BuffManager::*_field;
    T _applied{};
    bool _on = false;
};

extern template class ModifierBuff<int>;
extern template class ModifierBuff<float>;

// "攻击" on the attack bonus; the weapon display pulses.
class AttackBonus : public ModifierBuff<int> {
public:
    AttackBonus() : ModifierBuff(&BuffManager::atkAdd) {}

protected:
    int Amount(const BuffRecord& buff) const override;
    void Applied() override;
};
class buff10004 : public AttackBonus {};
class buff10009 : public AttackBonus {};

// "护甲" on the defence bonus; the shield display pulses.
class DefenceBonus : public ModifierBuff<int> {
public:
    DefenceBonus() : ModifierBuff(&BuffManager::defAdd) {}

protected:
    int Amount(const BuffRecord& buff) const override;
    void Applied() override;
};
class buff10005 : public DefenceBonus {};
class buff10010 : public DefenceBonus {};

// "暴击" / 100 on the crit bonus.
class CritBonus : public ModifierBuff<float> {
public:
    CritBonus() : ModifierBuff(&BuffManager::critAdd) {}

protected:
    float Amount(const BuffRecord& buff) const override;
};
class buff10006 : public CritBonus {};
class buff10011 : public CritBonus {};

// "麻痹" / 100 on the paralysis chance.
class PalsyBonus : public ModifierBuff<float> {
public:
    PalsyBonus() : ModifierBuff(&BuffManager::palsy) {}

protected:
    float Amount(const BuffRecord& buff) const override;
};
class buff10007 : public PalsyBonus {};
class buff10012 : public PalsyBonus {};

// "吸血" on the vampirism share.
class VampireBonus : public ModifierBuff<float> {
public:
    VampireBonus() : ModifierBuff(&BuffManager::vampire) {}

protected:
    float Amount(const BuffRecord& buff) const override;
};
class buff10008 : public VampireBonus {};
class buff10013 : public VampireBonus {};
class buff10019 : public VampireBonus {};

// The challenge's item chance, per 10000.
class buff10033 : public ModifierBuff<int> {
public:
    buff10033() : ModifierBuff(&BuffManager::challengeItemProb) {}

protected:
    int Amount(const BuffRecord&) const override { return _add; }

private:
    int _add = 1000;
};

// The challenge's drop chance, per 10000.
class buff10034 : public ModifierBuff<int> {
public:
    buff10034() : ModifierBuff(&BuffManager::challengeDropProb) {}

protected:
    int Amount(const BuffRecord&) const override { return _add; }

private:
    int _add = 1000;
};

// Switches one monster kind's traits off while it lasts.
class ForbidKind : public BuffEffect {
public:
    void OnCreate(Buff&) override { Forbid(); }
    void OnClone(const BuffRecord&) override { Forbid(); }
    void OnRemove(Buff&) override;

protected:
    explicit ForbidKind(bool BuffManager::*flag) : _flag(flag) {}
    virtual void Forbid();

private:
    bool BuffManager::*_flag;
};
class buff10014 : public ForbidKind {  // devils
public:
    buff10014() : ForbidKind(&BuffManager::forbidDevil) {}
};
class buff10015 : public ForbidKind {  // worms; cures the poison
public:
    buff10015() : ForbidKind(&BuffManager::forbidWorm) {}

protected:
    void Forbid() override;
};
class buff10016 : public ForbidKind {  // illusions
public:
    buff10016() : ForbidKind(&BuffManager::forbidIllusion) {}
};
class buff10017 : public ForbidKind {  // fairy-tale monsters
public:
    buff10017() : ForbidKind(&BuffManager::forbidFairy) {}
};

}  // namespace Buffs
