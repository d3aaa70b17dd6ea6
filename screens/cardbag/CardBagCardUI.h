#pragma once
// One entry of the run's card bag in the card-bag screen: picture, kind icon,
// the value panel of its kind, the attribute line, its team cost, upgrade
// stars, the new mark and, in discard mode, the selection mark. A tap goes
// back to the screen.
#include <string>

#include "foundation/saves/CardData.h"
#include "foundation/types/Collections.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RefTable.h"
#include "platform/engine/ui/Text.h"

class AudioTool;
class CardBagUI;

class CardBagCardUI : public engine::Component {
public:
    // Value panels by name: "monster", "monster_elite", "trap", "item",
    // "shield", "weapon", "heal_single", "heal_multi".
    engine::RefTable<std::string, engine::SceneObject> panels;
    // Per panel, its texts by role: "val", "hp", "dur", "desc", "descVal".
    OrderedMap<std::string, engine::RefTable<std::string, engine::Text>> texts;
    // "img": the picture; "mode": the kind icon.
    engine::RefTable<std::string, engine::Image> imgs;
    engine::Handle<engine::Text> numText;  // its parent is the cost badge
    engine::Handle<engine::Text> textAttr;
    engine::ObjectRef attrBgItem;
    engine::ObjectRef attrBgMons;
    engine::ObjectRef isNew;
    engine::ObjectRef imgSelect;
    engine::Handle<engine::Image> star;

    // The bag's own entry, not a copy; the cell writes only its isNew.
    CardDataPtr data;
    engine::Handle<CardBagUI> bagUI;
    bool saleMode = false;

    // Raised at the end of SetData, for what the scene shows beside the cell.
    engine::Event<> onShown;

    bool onSelect() const { return _onSelect; }
    void onSelect(bool value);

    void SetData(CardDataPtr card);
    void OnClick();
    void ShowPanel(const std::string& name);
    void ResetAttrs();

    // A number as the cell writes it: integers in decimal, floats with up to
    // seven significant digits and no trailing zeros (0.15f x 100 is "15").
    static std::string Number(float v);
    static std::string Number(int v) { return std::to_string(v); }

private:
    void SetText(const std::string& panel, const std::string& role, const std::string& text) const;
    void ShowAmount(const std::string& value, int rounds, const char* word);

    bool _onSelect = false;
    engine::Handle<AudioTool> _audioTool;
};
