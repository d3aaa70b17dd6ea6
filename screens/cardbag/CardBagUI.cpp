/*
 * Pairs cells with bag entries by position: _uis[i] shows bag[i] for i below _total, and cells
 * past that are hidden spares kept for reuse. ResetCards sorts the saved bag and deals it to the
 * cells, then SyncSaleMode picks between strengthening and discarding from the bag's team cost.
 * Picks live in the cells, so counting and discarding walk the cells rather than the bag.
 * Strengthening and discarding both ask first and do their work in a callback that may find the
 * screen gone.
 */
#include "screens/cardbag/CardBagUI.h"

#include <algorithm>
#include <string>

#include "battle/entry/BattleEnter.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& t, std::string text) {
    if (engine::Text* w = t.Get()) w->text = std::move(text);
}

// Item is the catch-all for what is neither weapon nor shield, the same split RefreshNum counts
// by; Null lets every card through.
bool Matches(CardBagFilterType filter, CardType type) {
    switch (filter) {
        case CardBagFilterType::Weapon: return type == CardType::武器;
        case CardBagFilterType::Sheild: return type == CardType::盾牌;
        case CardBagFilterType::Item: return type != CardType::武器 && type != CardType::盾牌;
        case CardBagFilterType::Null: break;
    }
    return true;
}

}  // namespace

// The caller gets the saved list itself, so sorting or erasing through the reference changes the
// run. The shared empty list is cleared on each call, so nothing put into it earlier is seen
// later.
std::vector<CardDataPtr>& CardBagUI::Bag() {
    static std::vector<CardDataPtr> none;
    none.clear();
    CacheSave* cache = LocalData::cache.get();
    return cache && cache->cardBag ? cache->cardBag->general : none;
}

ShopCache::IBoard* CardBagUI::Board() const { return dynamic_cast<ShopCache::IBoard*>(map.Get()); }

void CardBagUI::OnEnable() {
    SetText(delBtnText, G::Content(128, 0));
    for (const auto& cell : _uis)
        if (CardBagCardUI* c = cell.Get()) {
            c->onSelect(false);
            c->saleMode = _saleMode;
        }
    RefreshNum(Bag());
    ResetCards();
    // Passing Null drops a filter left from the last visit; the toggle in FilterCards can only
    // turn a choice into Null.
    FilterCards(CardBagFilterType::Null);
}

void CardBagUI::FilterCardsByEnumIdx(int idx) { FilterCards(static_cast<CardBagFilterType>(idx)); }

void CardBagUI::FilterCards(CardBagFilterType filterType) {
    // Choosing the filter already in force switches it off: Weapon tapped twice shows weapons,
    // then everything.
    if (filterType == _filterType) filterType = CardBagFilterType::Null;
    for (size_t i = 0; i < _uis.size(); ++i) {
        CardBagCardUI* c = _uis[i].Get();
        if (!c) continue;
        // A spare cell past _total may still carry the entry of an earlier, longer bag, so having
        // data is not enough to be shown.
        bool shown = static_cast<int>(i) < _total && c->data && Matches(filterType, c->data->type);
        c->Owner()->SetActive(shown);
    }
    _filterType = filterType;
    ResetImgs();
}

void CardBagUI::ResetImgs() {
    for (const BtnImg& b : imgs)
        if (engine::Image* i = b.image.Get()) i->sprite = b.type == _filterType ? selectSp : unselectSp;
}

void CardBagUI::ResetCardsByEnumIdx(int /*idx*/) { ResetCards(); }

void CardBagUI::ResetCards() {
    std::vector<CardDataPtr>& bag = Bag();
    // Sorts the saved bag in place, dearest first by the cost of one copy, not multiplied by the
    // count; null entries rank as 0. Entries of equal cost keep their order, so they don't swap
    // places between refreshes.
    std::stable_sort(bag.begin(), bag.end(), [](const CardDataPtr& a, const CardDataPtr& b) {
        return (a ? a->TP : 0) > (b ? b->TP : 0);
    });
    _total = static_cast<int>(bag.size());
    for (int i = 0; i < _total; ++i)
        if (CardBagCardUI* c = GetOneItem(i)) c->SetData(bag[static_cast<size_t>(i)]);
    for (size_t i = static_cast<size_t>(_total); i < _uis.size(); ++i)
        if (CardBagCardUI* c = _uis[i].Get()) c->Owner()->SetActive(false);
    SyncSaleMode();
}

void CardBagUI::SyncSaleMode() {
    bool sale = !BattleEnter::CheckCardNum(BattleType::Dungeon);
    if (sale == _saleMode) return;
    _saleMode = sale;
    ResetUIBySaleMode();
}

CardBagCardUI* CardBagUI::GetOneItem(int idx) {
    if (idx < 0) return nullptr;
    // A live cell is reused and a slot whose cell was destroyed is refilled in place. An index
    // past the end appends, so callers ask from 0 upwards to keep cell and entry at the same
    // index.
    if (static_cast<size_t>(idx) < _uis.size())
        if (CardBagCardUI* c = _uis[static_cast<size_t>(idx)].Get()) return c;
    engine::SceneObject* o = itemPrototype.Instantiate(content.Get());
    CardBagCardUI* cell = o ? o->GetComponent<CardBagCardUI>() : nullptr;
    if (!cell) {
        engine::Log::Error("CardBagUI: the card cell template '" + itemPrototype.path + "' has no card cell");
        if (o) engine::Scene::Destroy(o);
        return nullptr;
    }
    o->SetName("card_" + std::to_string(idx + 1));
    cell->bagUI = this;
    // A cell made while discarding must start in that mode, since SyncSaleMode passes the mode on
    // only when it changes.
    cell->saleMode = _saleMode;
    if (static_cast<size_t>(idx) < _uis.size()) _uis[static_cast<size_t>(idx)] = cell;
    else _uis.emplace_back(cell);
    return cell;
}

void CardBagUI::ResetUIBySaleMode() {
    for (const auto& cell : _uis)
        if (CardBagCardUI* c = cell.Get()) {
            c->onSelect(false);
            c->saleMode = _saleMode;
        }
    SetActive(saleText, _saleMode);
    if (engine::UiRect* r = saleGo.Get()) r->size.y = _saleMode ? SALE_HEIGHT : NORMAL_HEIGHT;
    SetActive(saleBtn, _saleMode);
    SetActive(saleLine, _saleMode);
}

void CardBagUI::RefreshNum(const std::vector<CardDataPtr>& list) {
    int total = 0, weapons = 0, shields = 0, items = 0;
    for (const CardDataPtr& c : list) {
        if (!c) continue;
        // Copies count, as they do for the battle's rated-count test.
        total += c->TP * c->num;
        if (c->type == CardType::武器) weapons += c->num;
        else if (c->type == CardType::盾牌) shields += c->num;
        else items += c->num;
    }
    SetActive(emptyText, list.empty());
    SetText(numText, G::Content(101, std::to_string(total) + "/" + std::to_string(BattleEnter::RatedCardCount())));
    SetText(weaponNumText, std::to_string(weapons));
    SetText(sheildNumText, std::to_string(shields));
    SetText(itemNumText, std::to_string(items));
    onRefreshed.Invoke();
}

int CardBagUI::SelectedCount() const {
    int n = 0;
    for (int i = 0; i < _total && static_cast<size_t>(i) < _uis.size(); ++i)
        if (CardBagCardUI* c = _uis[static_cast<size_t>(i)].Get(); c && c->onSelect()) ++n;
    return n;
}

void CardBagUI::OnCardClick(CardBagCardUI* card) {
    if (!card || !card->data) return;
    // Holds its own pointer to the entry, because the confirm may come after the cell was given
    // other data or destroyed.
    const CardDataPtr e = card->data;
    if (e->upgrade >= CardData::MAX_UPGRADE) {
        MsgBox::Show("DungeonsScene_17");
        return;
    }
    if (e->type != CardType::盾牌 && e->type != CardType::武器) {
        MsgBox::Show("DungeonsScene_2");
        return;
    }
    ConfigRead::Row row = ConfigRead::GetEntity("道具表", e->id);
    const std::string name = row ? row->Get<std::string>("name") : "#" + std::to_string(e->id);
    const std::string title = e->upgrade > 0 ? name + "+" + std::to_string(e->upgrade) : name;

    // The price is that of the level being left: from level 2 it is 150 curse debris and no
    // stones, from level 3 it is 50 stones and no debris. A part that is 0 stays out of the text.
    const int c = PRICE.Curse(e->upgrade);
    const int s = PRICE.Stone(e->upgrade);
    std::string cost;
    if (c >= 1) cost += G::Content(53, G::Content(42), c);
    if (s >= 1) {
        if (!cost.empty()) cost += "，";
        cost += G::Content(53, G::Content(43), s);
    }
    engine::Handle<CardBagUI> self(this);
    MsgBox::ShowNorConfirm(G::Content(22, title), G::Content(21, cost), [self, e, name] {
        if (CardBagUI* ui = self.Get()) ui->ConfirmStrengthen(e, name);
    });
}

bool CardBagUI::CheckStrengthenCost(const CardData& data) const { return PRICE.Affordable(data.upgrade); }

void CardBagUI::ConsumeCost(const CardData& data) {
    if (ShopCache::IBoard* board = Board()) PRICE.Pay(*board, data.upgrade);
    else engine::Log::Error("CardBagUI: no board to pay the strengthening through");
}

void CardBagUI::ConfirmStrengthen(const CardDataPtr& e, const std::string& name) {
    // Checked again because the run may have changed while the question was open. The board is
    // required too: without it ConsumeCost would only log, and the card would go up unpaid.
    if (!CheckStrengthenCost(*e) || !Board()) {
        MsgBox::Show("DungeonsScene_16");
        return;
    }
    // Paid before the level goes up, since the price is looked up by the current level: leaving
    // level 0 costs 50 debris, while after the increment 100 would be taken.
    ConsumeCost(*e);
    e->upgrade += 1;
    std::shared_ptr<CardData::Desc> desc = e->UpgradeData();
    MsgBox::Show("DungeonsScene_18", desc && desc->attrDesc ? *desc->attrDesc : std::string(),
                 desc && desc->val ? *desc->val : std::string(), name);
    ResetCards();
    // The payment saves nothing by itself, so it is written here together with the new level.
    LocalData::SaveCache();
}

void CardBagUI::OnPickRmCard() {
    if (!_saleMode) return;
    std::vector<CardDataPtr> keep;
    int n = 0;
    for (int i = 0; i < _total && static_cast<size_t>(i) < _uis.size(); ++i) {
        CardBagCardUI* c = _uis[static_cast<size_t>(i)].Get();
        if (!c) continue;
        if (c->onSelect()) ++n;
        else keep.push_back(c->data);
    }
    RefreshNum(keep);
    SetText(delBtnText, G::Content(128, n));
}

void CardBagUI::RmCards() {
    const int n = SelectedCount();
    if (n == 0) return;
    engine::Handle<CardBagUI> self(this);
    MsgBox::ShowNorConfirm(G::Content(0, n), G::Content(1), [self, n] {
        if (CardBagUI* ui = self.Get()) ui->ConfirmDiscard(n);
    });
}

void CardBagUI::ConfirmDiscard(int n) {
    std::vector<engine::Handle<CardBagCardUI>> kept;
    for (size_t i = 0; i < _uis.size(); ++i) {
        CardBagCardUI* c = _uis[i].Get();
        if (!c) continue;
        // The tests run left to right, so a copy is taken off only for a selected cell within
        // _total. A count of 2 drops to 1 and the cell stays; a count of 1 drops to 0 and the cell
        // goes, with its entry erased from the bag below.
        if (static_cast<int>(i) < _total && c->onSelect() && c->data && --c->data->num <= 0) {
            engine::Scene::Destroy(c->Owner());
            continue;
        }
        kept.push_back(_uis[i]);
    }
    _uis = std::move(kept);
    // Cells are named by their place, so a name always finds the same cell.
    for (size_t i = 0; i < _uis.size(); ++i)
        if (CardBagCardUI* c = _uis[i].Get()) c->Owner()->SetName("card_" + std::to_string(i + 1));
    std::vector<CardDataPtr>& bag = Bag();
    std::erase_if(bag, [](const CardDataPtr& c) { return !c || c->num <= 0; });
    LocalData::SaveAll();

    _total = static_cast<int>(bag.size());
    for (int i = 0; i < _total; ++i)
        if (CardBagCardUI* c = GetOneItem(i)) c->SetData(bag[static_cast<size_t>(i)]);
    SetText(delBtnText, G::Content(128, 0));
    SetActive(emptyText, bag.empty());
    RefreshNum(bag);
    // Remembered before the sync, which clears the picks only when the mode changes.
    const bool wasSale = _saleMode;
    SyncSaleMode();
    // Still over the rated count: what was selected is gone, so nothing stays selected.
    if (wasSale && _saleMode)
        for (const auto& cell : _uis)
            if (CardBagCardUI* c = cell.Get()) c->onSelect(false);
    MsgBox::Show("DungeonsScene_3", n);
}
