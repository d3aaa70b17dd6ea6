#include "content/traits/SeafoodFeat.h"

#include <array>
#include <cmath>
#include <utility>

#include "battle/card/Card.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"

namespace {
constexpr int SHARED = 1;  // what each other card takes
}

void SeafoodFeat::BeforeHurt(Card* card, HurtActive active, int& damage, bool&, bool&, bool&) {
    BattleRoot* r = MonFeats::Root();
    if (!card || !r || active != HurtActive::Active || damage < 2) return;
    // The chance is drawn before the forbid check, so a forbidden kind still
    // moves the stream as the others do.
    int roll = G::Ram(1, 10000);
    if (std::ceil(_prob * 10000) < static_cast<float>(roll) || MonFeats::Forbidden(MonsterType::深海种)) return;
    // On the stack: a hit allocates nothing.
    std::array<Card*, BattleRoot::SLOTS> others{};
    int count = 0;
    for (const auto& h : r->cards)
        if (Card* c = h.Get(); c && c != card && c->cardType != CardType::Used && c->mt == MonsterType::深海种 &&
                               count < BattleRoot::SLOTS)
            others[static_cast<size_t>(count++)] = c;
    if (count == 0) return;
    // Shuffled on the free stream as G::ListRandom shuffles a list.
    for (int i = 0; i < count; ++i) {
        int j = G::Ram(0, count);
        if (j != i) std::swap(others[static_cast<size_t>(i)], others[static_cast<size_t>(j)]);
    }
    for (int i = 0; i < count && damage >= 2; ++i) {
        Card* other = others[static_cast<size_t>(i)];
        damage -= SHARED;
        // A safe hit that lets no trait act, so the sharing never chains.
        other->FullHitFlow(SHARED, false, false, true, false, HurtActive::Feat);
    }
}
