#pragma once
// The hook interface of monster traits. Every board card carries the trait of
// its monster kind (Card::feat); the kinds' traits are content, made through
// MonFeatCreator.
#include "foundation/types/Types.h"

class Card;

class IMonsFeat {
public:
    virtual ~IMonsFeat() = default;
    // Once, when the card's Reset has made the trait.
    virtual void BeforeTurn(Card* card) = 0;
    // Each round, for cards not spent.
    virtual void AftTurn(Card* card) = 0;
    // Before a hit is resolved; may change the damage and the three flags.
    virtual void BeforeHurt(Card* card, HurtActive active, int& damage, bool& dodge, bool& crit, bool& safeHit) = 0;
    // When the board's unspent cards go back to the pool; false keeps this
    // card's record out of it.
    virtual bool BeforeRecycle(Card* card) = 0;
    // After the hit is resolved.
    virtual void OnHurt(Card* card, HurtActive active) = 0;
    // When the card has been spent.
    virtual void AftKillTurn(Card* card) = 0;
    // Polled by the battle's trait wait until every trait's animation has ended.
    virtual bool GUIEnd() = 0;
};

// The trait without effect: every kind without one, and every card while a
// battle's traits are off.
class NullMonFeat final : public IMonsFeat {
public:
    void BeforeTurn(Card*) override {}
    void AftTurn(Card*) override {}
    void BeforeHurt(Card*, HurtActive, int&, bool&, bool&, bool&) override {}
    bool BeforeRecycle(Card*) override { return true; }
    void OnHurt(Card*, HurtActive) override {}
    void AftKillTurn(Card*) override {}
    bool GUIEnd() override { return true; }
};
