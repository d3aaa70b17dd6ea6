#pragma once
// What the monster traits share: the slots without effect, the chance test,
// and the battle services they call. Traits that run routines keep themselves
// alive through shared_from_this, since the slot may load a new trait while
// the routine still runs.
#include <memory>
#include <string>

#include "battle/card/IMonsFeat.h"
#include "foundation/types/Types.h"

class BattleRoot;
class Card;

class MonFeatBase : public IMonsFeat, public std::enable_shared_from_this<MonFeatBase> {
public:
    void BeforeTurn(Card*) override {}
    void AftTurn(Card*) override {}
    // A live card starts a new life for Killed.
    void BeforeHurt(Card* card, HurtActive active, int& damage, bool& dodge, bool& crit, bool& safeHit) override;
    bool BeforeRecycle(Card*) override { return true; }
    void OnHurt(Card*, HurtActive) override {}
    void AftKillTurn(Card*) override {}
    bool GUIEnd() override { return true; }

protected:
    // In OnHurt: the card is at 0 hit points and this death is new. A further
    // hit on the dead card before it is spent (the prosthetic's second half)
    // is the same death.
    bool Killed(const Card* card);

    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    bool _deathSeen = false;
};

namespace MonFeats {

// The battle the traits act on; null outside a battle scene.
BattleRoot* Root();
// The species' trait is switched off in this battle (or there is no battle).
bool Forbidden(MonsterType mt);
// Draws r = G::Ram(1, 10000) on the free stream; p fires when p x 10000 >= r.
bool Fires(float p);
// The monster's display name ("name" of its table row).
std::string NameOf(const Card& card);
// Starts the battle's trait wait, which holds the input until every slot's
// trait reports GUIEnd.
void HoldInput(BattleRoot& r);
// Restarts the curtain's tween "out" (the black curtain lifts).
void LiftCurtain(BattleRoot& r);

}  // namespace MonFeats
