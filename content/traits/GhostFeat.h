#pragma once
// The restless dead (亡灵种): a killed card may rise again with 1 hit point;
// each rising leaves a tenth of the chance for the next (per card).
#include <memory>

#include "content/traits/MonFeatBase.h"
#include "platform/engine/Object.h"
#include "platform/routine/Routine.h"

class GhostFeat final : public MonFeatBase {
public:
    void AftKillTurn(Card* card) override;
    bool GUIEnd() override { return _guiEnd; }

private:
    static engine::Routine Rise(std::shared_ptr<GhostFeat> self, engine::Handle<Card> card);

    float _prob = 1.0f;
    bool _guiEnd = true;
};
