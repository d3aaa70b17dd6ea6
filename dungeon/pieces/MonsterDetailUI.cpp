/*
 * Fills the side panel from the piece held in `_target`. SetTarget stores it and calls ResetInfo,
 * which writes the title and picks one of two fillers. Each filler switches its own child panel on
 * but no other panel off, so HideAll has to come first when the kind of target changes.
 */
#include "dungeon/pieces/MonsterDetailUI.h"

#include <string>

#include "dungeon/pieces/Piece.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

namespace {
constexpr int WHITE = 1;
constexpr int RED = 2;

void SetText(const engine::Handle<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.Get()) text->text = std::move(s);
}
void SetShown(const engine::ObjectRef& o, bool visible) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(visible);
}
}  // namespace

Piece* MonsterDetailUI::target() const { return _target.Get(); }

// Null only clears the target; the texts and panels stay as they were.
void MonsterDetailUI::SetTarget(Piece* piece) {
    _target = piece;
    if (piece) ResetInfo();
}

void MonsterDetailUI::Show(const char* child, bool visible) const {
    if (engine::SceneObject* o = Owner()->Find(child)) o->SetActive(visible);
}

void MonsterDetailUI::HideAll() {
    for (const char* child : {"panel_1", "panel_2", "panel_3", "panel_4"}) Show(child, false);
}

void MonsterDetailUI::ResetInfo() {
    Piece* p = _target.Get();
    if (!p) return;
    SetText(title, p->config ? p->config->Get<std::string>("name") : std::string());
    // Broken monsters, and those with a cid other than 1 or 2, take the description panel like any
    // element.
    if (p->type == MapCellType::Monster && (p->cid == WHITE || p->cid == RED) && !p->broken) ResetMonsterInfo();
    else ResetElemtInfo();
}

void MonsterDetailUI::ResetMonsterInfo() {
    Piece* p = _target.Get();
    if (!p || p->type != MapCellType::Monster) return;
    // The cid doubles as the panel number: 1 opens "panel_1", 2 opens "panel_2".
    Show(("panel_" + std::to_string(p->cid)).c_str(), true);
    SetShown(titleMonIcon, true);
    SetShown(titleElemtIcon, false);
    // Without a loaded save the bag is null, and the code below shows 0 gift cards or no species.
    const CardBag* bag = LocalData::cache ? LocalData::cache->cardBag.get() : nullptr;
    if (p->cid == WHITE) {
        SetText(giftCardCost, std::to_string(GIFT_CARD_COST));
        const auto* gifts = bag ? bag->giftCards.get(p->id) : nullptr;
        SetText(giftCardNum, std::to_string(gifts ? gifts->size() : 0));
        return;
    }
    // A red monster's deck by species.
    OrderedMap<MonsterType, int> counts;
    if (const auto* deck = bag ? bag->dungeonMons.get(p->id) : nullptr)
        for (const auto& card : *deck)
            if (card) ++counts[ConfigRead::Get<MonsterType>("魔物表", card->id, "类型")];
    // Runs over the badges, not the counts, so a species missing from this deck is reset too: its
    // number is hidden and its picture turns black. Three cards of one species show "3" on the
    // coloured picture.
    for (auto& [kind, badge] : sprites) {
        const int* n = counts.get(kind);
        const bool occurs = n && *n > 0;
        if (engine::Text* t = badge.text.Get()) {
            t->Owner()->SetActive(occurs);
            if (occurs) t->text = std::to_string(*n);
        }
        if (engine::Image* i = badge.image.Get()) i->sprite = occurs ? badge.color : badge.black;
    }
}

void MonsterDetailUI::ResetElemtInfo() {
    Piece* p = _target.Get();
    Show("panel_4", true);
    SetShown(titleMonIcon, false);
    SetShown(titleElemtIcon, true);
    // A piece without a table row gets an empty description, which also wipes the text of the
    // target before it.
    SetText(desc, p && p->config ? p->config->Get<std::string>("描述") : std::string());
}
