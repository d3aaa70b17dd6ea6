#pragma once
// The resource bar: the stash's crystal and lucky coins, and the run's curse
// debris and magic stones. It refreshes whenever the stash's money announces a
// change (Money::reset), from its start step until it is destroyed; other
// changes show at its next refresh. It only reads the saves.
#include <memory>

#include "platform/engine/Event.h"
#include "platform/engine/ui/Text.h"

class Money;

class ResUI : public engine::Component {
public:
    // --- Scene references ---
    engine::Handle<engine::Text> crystalText;
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::Text> curseDebirsText;
    engine::Handle<engine::Text> stoneText;

    // "0" for a counter whose record is missing (no money, no board state).
    void Reset();

    bool Subscribed() const { return _subscription != 0; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // The money record subscribed to at the start step; the removal goes to it.
    std::weak_ptr<Money> _money;
    engine::HandlerId _subscription = 0;
};
