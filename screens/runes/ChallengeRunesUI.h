#pragma once
// The rune-stone collection: a cell per stone 1 to 14, made once at the first
// start step and refreshed whenever the collection is shown, and the rune box
// that adds stones for box debris.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "screens/challenge/ChallengeUI.h"
#include "screens/runes/RuneItemUI.h"

class ChallengeRunesUI : public engine::Component {
public:
    static constexpr int FIRST_STONE = 1;
    static constexpr int LAST_STONE = 14;

    // Set in the scene.
    engine::TemplateRef itemTemplate;
    engine::ObjectRef listParent;
    engine::Handle<ChallengeUI> challengeUI;

    // A graph of the collection calls it.
    void OpenBox();

    // The cells in stone order.
    const std::vector<engine::Handle<RuneItemUI>>& Items() const { return _items; }

protected:
    void OnEnable() override { ResetItems(); }
    void OnStart() override;

private:
    void ResetItems();

    std::vector<engine::Handle<RuneItemUI>> _items;
};
