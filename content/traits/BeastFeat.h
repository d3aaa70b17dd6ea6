#pragma once
// Beasts (野兽种): when a beast dies, every other live beast on the board grows
// fiercer, one after the other behind the black curtain.
#include "content/traits/MonFeatBase.h"
#include "platform/engine/Object.h"
#include "platform/routine/Routine.h"

class BeastFeat final : public MonFeatBase {
public:
    void OnHurt(Card* card, HurtActive active) override;
    bool GUIEnd() override { return _guiEnd; }

private:
    static engine::Routine Rage(std::shared_ptr<BeastFeat> self, engine::Handle<Card> dead);

    float _prob = 1.0f;
    int _add = 1;
    bool _guiEnd = true;
};
