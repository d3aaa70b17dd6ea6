#pragma once
// Fiends (恶魔种): a dying fiend may call another fiend into its slot, once.
// The summoned fiend keeps this spent trait, so it never summons in turn.
#include <memory>

#include "content/traits/MonFeatBase.h"
#include "platform/engine/Object.h"
#include "platform/routine/Routine.h"

class DevilFeat final : public MonFeatBase {
public:
    void OnHurt(Card* card, HurtActive active) override;
    bool BeforeRecycle(Card* card) override;
    bool GUIEnd() override { return _guiEnd; }

private:
    static engine::Routine Summon(std::shared_ptr<DevilFeat> self, engine::Handle<Card> card);
    // The fiend to call: the practice level's summons, else a random ordinary
    // fiend of the monster index; -1 for none.
    static int PickSummon();

    float _prob = 0.25f;
    bool _guiEnd = true;
    bool _called = false;
};
