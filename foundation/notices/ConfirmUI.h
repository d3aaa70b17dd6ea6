#pragma once
// The component of a dialog panel: runs its confirm or cancel action once, and
// can show a summary of card counts by kind.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/saves/CardData.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// One counter of the summary.
struct CardCal {
    std::shared_ptr<engine::Sprite> black;  // shown for 0
    std::shared_ptr<engine::Sprite> color;  // shown above 0
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Image> image;
};

class ConfirmUI : public engine::Component {
public:
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    std::map<CardType, CardCal> sprites;  // filled in the scene

    void OnConfirm();
    void OnCancel();
    void SetNum(const std::vector<CardDataPtr>& cg);
    void SetItemNum(CardType type, int num);
    static int CalMonsNum(const std::vector<CardDataPtr>& cards);
    static int CalTrapNum(const std::vector<CardDataPtr>& cards);
    static int CalItemNum(CardType type, const std::vector<CardDataPtr>& cards);

private:
    void MoveText(float y);
};
