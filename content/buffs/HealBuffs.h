#pragma once
// Heals and hurts over rounds: each per-round use heals the fighter (or, for
// the poison, hurts him) and shows the screen's heal or hurt flash.
#include "content/buffs/BuffEffect.h"

namespace Buffs {

// Heals the buff's value each round (a heal card's amount).
class buff10000 : public BuffEffect {
public:
    void OnCreate(Buff& buff) override;
    void OnClone(const BuffRecord& saved) override;
    void OnUse(Buff& buff) override;
    void OnRefresh(Buff& buff) override;
    // {0} the amount, {1} the rounds it was given.
    std::string GetDesc(Buff& buff) override;

private:
    int _round = 0;  // only for the description
};

// Heals a share ("生命恢复P") of the maximum hit points each round.
class HealShare : public BuffEffect {
public:
    void OnUse(Buff& buff) override;
    void OnRefresh(Buff& buff) override;
};
class buff10001 : public HealShare {};
class buff10002 : public HealShare {};

// Poison: the row's "生命恢复" (negative) each round, with the poison's screen effects.
class buff10003 : public BuffEffect {
public:
    void OnClone(const BuffRecord& saved) override;
    void OnUse(Buff& buff) override;
    void OnRemove(Buff& buff) override;
    void OnRefresh(Buff& buff) override;
};

// Heals the row's "生命恢复" each round.
class buff10018 : public BuffEffect {
public:
    void OnUse(Buff& buff) override;
    void OnRefresh(Buff& buff) override;
};

// Restores the buff's value of stamina each round (a food card's amount).
class buff20000 : public BuffEffect {
public:
    void OnCreate(Buff& buff) override;
    void OnClone(const BuffRecord& saved) override;
    void OnUse(Buff& buff) override;
    // {0} the amount, {1} the rounds it was given.
    std::string GetDesc(Buff& buff) override;

private:
    int _round = 0;  // only for the description
};

}  // namespace Buffs
