/*
 * Shows one bag entry with the price of its next upgrade, and carries that upgrade out. Set fills
 * the panel and colours the button; Strengthen checks the conditions again, adds an upgraded copy
 * to the bag, pays through the bag screen's board, takes one from the old entry, saves, and calls
 * Set with the copy. Price and affordability both come from PRICE, looked up by the entry's
 * current level.
 */
#include "screens/cardbag/CardBagOperateUI.h"

#include <algorithm>
#include <string>

#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "screens/cardbag/CardBagUI.h"

namespace {

// Only these four kinds can be upgraded; Set and Strengthen both ask here, so a new kind needs
// adding in this one place.
bool Strengthenable(CardType t) {
    return t == CardType::盾牌 || t == CardType::武器 || t == CardType::治疗 || t == CardType::食物;
}

// Level 0 gives the bare name and level 2 adds "+2". An id without a table row is shown as a
// number, such as "#17".
std::string NameAt(const CardData& data, int level) {
    ConfigRead::Row row = ConfigRead::GetEntity("道具表", data.id);
    std::string name = row ? row->Get<std::string>("name") : "#" + std::to_string(data.id);
    return level > 0 ? name + "+" + std::to_string(level) : name;
}

}  // namespace

// The normal and pressed labels are separate texts and must change together, or the button would
// look different while held.
void CardBagOperateUI::BtnLabel::SetColor(engine::Rgba c) const {
    if (engine::Text* t = norText.Get()) t->color = c;
    if (engine::Text* t = pressText.Get()) t->color = c;
}

void CardBagOperateUI::BtnLabel::SetText(const std::string& text) const {
    if (engine::Text* t = norText.Get()) t->text = text;
    if (engine::Text* t = pressText.Get()) t->text = text;
}

// A null entry is stored, which makes Strengthen do nothing, but the texts and pictures stay as
// they were.
void CardBagOperateUI::Set(CardDataPtr data) {
    _cur = std::move(data);
    if (!_cur) return;
    const CardData& d = *_cur;
    if (engine::Text* t = num.Get()) t->text = G::Content(20, d.num);
    if (engine::Text* t = cardName.Get()) t->text = NameAt(d, d.upgrade);
    if (ConfigRead::Row row = ConfigRead::GetEntity("道具表", d.id)) {
        ConfigRead::Row kind = ConfigRead::GetEntity("道具类型表", "ID", row->Get<MiniCardType>("小类型"));
        if (engine::Image* i = type.Get())
            i->sprite = kind ? AssetsMgr::loadAsset<engine::Sprite>("Images/TypeIcons/" + kind->Get<std::string>("单色大图"))
                             : nullptr;
        if (engine::Image* i = img.Get()) {
            i->sprite = AssetsMgr::loadAsset<engine::Sprite>("Images/Cards/" + row->Get<std::string>("图片"));
            i->SetNativeSize();
        }
    }
    // Decides the colour only. The button is not disabled, which is why Strengthen repeats these
    // checks.
    const bool can = Strengthenable(d.type) && d.upgrade < CardData::MAX_UPGRADE && CheckStrengthenCost(d);
    up.SetColor(can ? NOR_COLOR : BAN_COLOR);
    engine::Text* next = nextUpDesc.Get();
    // At the highest level there is no next price to look up, so a fixed text is shown instead.
    if (d.upgrade >= CardData::MAX_UPGRADE) {
        if (next) next->text = G::Content(44);
        return;
    }
    std::string price = G::Content(53, G::Content(42), PRICE.Curse(d.upgrade));
    // The stone part is added only when the level costs at least one stone.
    if (int s = PRICE.Stone(d.upgrade); s >= 1) price += "，" + G::Content(53, G::Content(43), s);
    if (next) next->text = G::Content(21, "", price);
}

bool CardBagOperateUI::CheckStrengthenCost(const CardData& data) const { return PRICE.Affordable(data.upgrade); }

void CardBagOperateUI::ConsumeCost(const CardData& data) {
    CardBagUI* bag = cardBagUI.Get();
    if (ShopCache::IBoard* board = bag ? bag->Board() : nullptr) PRICE.Pay(*board, data.upgrade);
    else engine::Log::Error("CardBagOperateUI: no board to pay the strengthening through");
}

void CardBagOperateUI::Strengthen() {
    CacheSave* cache = LocalData::cache.get();
    CardBagUI* bag = cardBagUI.Get();
    // All checks come before the first change, so a refused upgrade leaves bag and resources
    // untouched.
    if (!_cur || _cur->upgrade >= CardData::MAX_UPGRADE || !CheckStrengthenCost(*_cur) || !Strengthenable(_cur->type))
        return;
    // Checking the board here keeps ConsumeCost from failing after the card has been added.
    if (!cache || !cache->cardBag || !bag || !bag->Board()) return;
    // An entry stands for num cards and only one is upgraded, so the level is raised on a copy: an
    // entry of 3 goes down to 2 at its old level.
    CardDataPtr copy = _cur->Clone();
    copy->upgrade += 1;
    copy->UpgradeData();
    cache->cardBag->AddCard(copy);
    // Paid by the old entry, which still has the old level; the copy would give the price of the
    // level after.
    ConsumeCost(*_cur);
    _cur->num -= 1;
    // Drops the old entry once its count reaches 0. _cur still holds it, so the pointer stays
    // valid until Set replaces it.
    std::erase_if(cache->cardBag->general, [](const CardDataPtr& c) { return !c || c->num <= 0; });
    LocalData::SaveCache();
    bag->ResetCards();
    MsgBox::Show("DungeonsScene_12", NameAt(*copy, copy->upgrade));
    // The panel moves on to the copy, so pressing again starts from the raised level.
    Set(copy);
}
