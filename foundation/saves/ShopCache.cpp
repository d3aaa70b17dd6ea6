// The shop's draws are on the order stream (the week's shelf); what a bought
// card rolls for its upgrade is on the free stream, as every card upgrade is.
#include "foundation/saves/ShopCache.h"

#include <string>

#include <fmt/format.h>

#include "foundation/helpers/G.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/meta/IRune.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

namespace {
// Text rows naming curse debris and magic stones.
constexpr int TEXT_CURSE = 42;
constexpr int TEXT_MAGIC_STONE = 43;
// The run-rune group the shop sells from.
constexpr int RUNE_GROUP = 0;
constexpr int FOOD_ACTION = 50;

// Follows the run's map size to the card pool its table row names. The run cache must be loaded;
// the controller and its size id may be absent.
Config::LvConfig* CardPool() {
    const auto& ctrler = LocalData::cache->mapCtrler;
    const std::string sizeId = ctrler && ctrler->sizeId ? *ctrler->sizeId : std::string();
    return Config::LvConfigs::Get(ConfigRead::Get<tabledb::LevelConfigRef>("地图尺寸表", sizeId, "牌池"));
}
}  // namespace

const OrderedMap<ShopItemType, int>& ShopCache::PRICE() {
    static const OrderedMap<ShopItemType, int> price{
        {ShopItemType::Card, 1},        {ShopItemType::Food, 1},   {ShopItemType::MagicStone, 1},
        {ShopItemType::CurseDebris, 1}, {ShopItemType::Potion, 1}, {ShopItemType::Rune, 1},
    };
    return price;
}

// The count, then for each good its kind and, for a card, its id and upgrade times come from the
// one order stream. A draw added, dropped or moved therefore changes the rest of the shelf. A card
// from an empty pool leaves the shelf shorter than the count.
void ShopCache::GenrGoods() {
    goods.clear();
    // The upper bound is exclusive, so 1 is added to let _max itself come up.
    const int count = G::RamOrder(_min, _max + 1);
    for (int i = 0; i < count; ++i) {
        const ShopItemType type = RamItem();
        Factory(type);
    }
}

// The weights are copied in table order so that the drawn index picks the matching row; a negative
// index becomes Empty.
ShopItemType ShopCache::RamItem() {
    std::vector<int> weights;
    for (const auto& w : _itemAllWeights) weights.push_back(w.weight);
    const int i = G::RamOrderWeighted(weights);
    return i < 0 ? ShopItemType::Empty : _itemAllWeights[static_cast<size_t>(i)].type;
}

// The weights add up to 200: no upgrade has 100 parts, one has 50 and five has a single part.
int ShopCache::RamCardUpTimes() {
    std::vector<int> weights;
    for (const auto& w : _cardUpAllWeights) weights.push_back(w.weight);
    const int i = G::RamOrderWeighted(weights);
    return i < 0 ? 0 : _cardUpAllWeights[static_cast<size_t>(i)].times;
}

void ShopCache::Factory(ShopItemType type) {
    auto good = std::make_shared<ShopItem>();
    good->type = type;
    good->amount = 1;
    good->goodsAmount = 1;
    if (type == ShopItemType::Card) {
        Config::LvConfig* pool = CardPool();
        if (!pool || pool->items.empty()) {
            engine::Log::Error("ShopCache.Factory: the map size's card pool is empty; no card good made");
            return;
        }
        const int at = G::RamOrder(0, static_cast<int>(pool->items.size()));
        good->id = pool->items[static_cast<size_t>(at)].id;
        // For a card, amount carries the upgrade times, 0 to 5, and not a quantity; Buy copies it
        // into the card.
        good->amount = RamCardUpTimes();
    }
    goods.push_back(good);
}

// Refusals return before the payment, so they cost nothing; from the payment on, no check stops
// the sale.
void ShopCache::Buy(int idx, IBoard& board, const std::function<void()>& onSucc) {
    if (idx < 0 || idx >= static_cast<int>(goods.size())) return;
    ShopItem& good = *goods[static_cast<size_t>(idx)];
    // Kept apart because good.type turns Empty at the payment, before the switch asks what was
    // bought.
    const ShopItemType kind = good.type;
    if (kind == ShopItemType::Empty) return;

    CacheSave& cache = *LocalData::cache;
    const int* price = PRICE().get(kind);
    if (!cache.map || !price) {
        engine::Log::Error(fmt::format("ShopCache.Buy: good {} cannot be sold without a board", idx));
        return;
    }
    if (cache.map->curseDebirs < *price) {
        MsgBox::Show("DungeonsScene_9", G::Content(TEXT_CURSE));
        return;
    }

    // A rune is drawn before anything is paid: a group without a rune sells nothing.
    std::shared_ptr<IRune> rune;
    if (kind == ShopItemType::Potion || kind == ShopItemType::Rune) {
        rune = cache.runes->RamRune(RUNE_GROUP);
        if (!rune) {
            engine::Log::Error(
                fmt::format("ShopCache.Buy: run-rune group {} gives no rune; nothing is sold", RUNE_GROUP));
            return;
        }
    }
    // Made before the payment so that the bag exists when the card is added.
    if (kind == ShopItemType::Card && !cache.cardBag) cache.cardBag = std::make_shared<CardBag>();

    cache.map->curseDebirs -= *price;
    good.goodsAmount -= 1;
    // Factory sets goodsAmount to 1, so the first purchase sells out. The slot stays in the list,
    // which keeps the other goods' indexes valid.
    if (good.goodsAmount <= 0) good.type = ShopItemType::Empty;

    std::string name;
    switch (kind) {
        case ShopItemType::Card: {
            auto card = std::make_shared<CardData>();
            const auto cardType = ConfigRead::Get<CardType>("道具表", good.id, "类型");
            card->Init(good.id, false, cardType, 0);
            card->upgrade = good.amount;
            card->UpgradeData();
            // In the bag as a gift is: dealt, counted and kept.
            card->num = 1;
            cache.cardBag->AddCard(card);
            name = "卡牌";
            break;
        }
        case ShopItemType::Food:
            // The board takes stamina for a positive number, so -50 gives 50 back.
            board.UseRolesAction(-FOOD_ACTION);
            name = "体力";
            break;
        case ShopItemType::MagicStone:
            board.UseMagicStone(1);
            name = G::Content(TEXT_MAGIC_STONE);
            break;
        case ShopItemType::CurseDebris:
            board.UseCurse(1);
            name = G::Content(TEXT_CURSE);
            break;
        case ShopItemType::Potion:
            board.AddRune(rune);
            name = "效果药水";
            break;
        case ShopItemType::Rune:
            board.AddRune(rune);
            name = "符文";
            break;
        case ShopItemType::Empty: break;
    }
    MsgBox::Show("DungeonsScene_12", name);
    if (onSucc) onSucc();
    // Saved after onSucc, so that what the callback changes in the run is stored too.
    LocalData::SaveCache();
}
