#pragma once
// The weekly map's handicaps, added at the set-up of every dungeon battle
// fought on a map that names one. Only the hit-point loss counts its rounds.
#include <vector>

#include "content/buffs/BuffEffect.h"
#include "content/buffs/EventToken.h"

class Card;

namespace Buffs {

// Every attack on a monster card may cost the weapon one more point of durability.
class mapeffect_1 : public BuffEffect {
public:
    void OnCreate(Buff&) override;
    void OnUse(Buff&) override {}
    void OnRemove(Buff&) override { _tokens.clear(); }
    // After each of the player's own hits on a board card (dodged or not).
    void OnCardUsed(Card* card, CardType ct, bool dodge, bool palsy);

private:
    float _prob = 0.1f;
    std::vector<EventToken> _tokens;  // one per board slot
};

// The base attack is lower for the battle (never given back: the fighter is new each battle).
class mapeffect_2 : public BuffEffect {
public:
    void OnCreate(Buff&) override;
    void OnUse(Buff&) override {}

private:
    int _add = -1;
};

// The maximum stamina is lower for the battle; the current stamina stays within it.
class mapeffect_3 : public BuffEffect {
public:
    void OnCreate(Buff&) override;
    void OnUse(Buff&) override {}

private:
    int _add = -20;
};

// The player loses hit points each round, once the battle has started.
class mapeffect_4 : public BuffEffect {
public:
    void OnUse(Buff& buff) override;

private:
    int _add = -1;
};

}  // namespace Buffs
