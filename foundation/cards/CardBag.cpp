// The run's card bag. Board generation draws on the order stream, so every
// player of a week gets the same cards; taking a card away uses the free stream.
#include "foundation/saves/CardBag.h"

#include <string>

#include "foundation/helpers/G.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
constexpr const char* ITEMS = "道具表";

struct ItemIds {
    bool built = false;
    std::vector<int> ids;
};
// A local static exists from its first use, so the list does not depend on the order in which
// static objects are set up.
ItemIds& AllItems() {
    static ItemIds all;
    return all;
}
// Kept for the process, but a new world may bring other tables.
const bool registered = (engine::World::OnReset([] { AllItems() = {}; }), true);

// The kind is read before Init because the upgrade step in there branches on it. A level above 0
// already brings its bonus.
CardDataPtr NewItemCard(int id, int level) {
    auto card = std::make_shared<CardData>();
    auto kind = ConfigRead::Get<CardType>(ITEMS, id, "类型");
    card->Init(id, false, kind, level);
    card->num = 1;
    return card;
}
}  // namespace

// New cards go to the front, while RamGift appends.
CardDataPtr CardBag::AddCard(CardDataPtr data) {
    general.insert(general.begin(), data);
    return data;
}

void CardBag::RamGift(Config::LvConfig& config, int amount, int strengthenProb, int strengthenMax) {
    for (int i = 0; i < amount; ++i) {
        int id = config.GetOne();
        if (id < 0) continue;  // an empty list gives no card
        int level = 0;
        // r lies in 1 to 9999: a strengthenProb of 2500 succeeds for 1 to 2500. A failed roll
        // draws no level and a chance of 0 draws nothing here, so a change to these steps shifts
        // the later draws of the stream.
        if (strengthenProb > 0) {
            int r = G::RamOrder(1, 10000);
            if (strengthenProb >= r) level = G::RamOrder(1, strengthenMax + 1);
        }
        general.push_back(NewItemCard(id, level));
    }
}

void CardBag::RamPieceGift(Config::LvConfig& config, int pid, int amount, int strengthenProb,
                           int strengthenMax) {
    // A piece receives gifts once; a second call is a fault of the caller.
    if (giftCards.contains(pid)) {
        engine::Log::Error("CardBag.RamPieceGift: piece " + std::to_string(pid) + " already has gift cards");
        return;
    }
    // The entry is made before the draws, so a piece counts as served even when its list ends up
    // empty.
    auto& list = giftCards[pid];
    for (int i = 0; i < amount; ++i) {
        int id = config.GetOne();
        if (id < 0) continue;
        auto card = NewItemCard(id, 0);
        card->isNew = true;
        if (strengthenProb > 0) {
            int r = G::RamOrder(1, 10000);
            if (strengthenProb >= r) {
                // The level is 1 to strengthenMax, yet UpgradeData runs once: a card of level 3
                // has one bonus, as in Init.
                card->upgrade = G::RamOrder(1, strengthenMax + 1);
                card->UpgradeData();
            }
        }
        list.push_back(card);
    }
}

void CardBag::RamDungeonMonCard(int monId, const std::vector<Config::LvConfig::MonsterCardConfig>& list, int num) {
    auto& deck = dungeonMons[monId];
    std::vector<int> pool;
    // An entry fills as many places as its number: 2 for one id and 1 for another make three
    // places, so the first comes up in 2 of 3 draws. Places are not used up, so num may exceed the
    // pool.
    for (auto& entry : list)
        for (int n = 0; n < entry.number; ++n) pool.push_back(entry.id);
    if (pool.empty()) {
        if (num > 0) engine::Log::Error("CardBag.RamDungeonMonCard: empty monster list for piece " + std::to_string(monId));
        return;
    }
    for (int i = 0; i < num; ++i) {
        int at = G::RamOrder(0, static_cast<int>(pool.size()));
        auto card = std::make_shared<CardData>();
        card->Init(pool[static_cast<size_t>(at)], true, CardType::魔物, 0);
        deck.push_back(card);
    }
}

void CardBag::RmUserCard() {
    if (general.empty()) return;
    int i = G::Ram(0, static_cast<int>(general.size()));
    auto it = general.begin() + i;
    const CardData& card = **it;
    // The card belongs to the entry about to go, so its name is built before the erase. Upgrade 2
    // shows as "+2"; the whole entry goes, whatever its num.
    std::string name = ConfigRead::Get<std::string>(ITEMS, card.id, "name");
    if (card.upgrade > 0) name += "+" + std::to_string(card.upgrade);
    MsgBox::Show("DungeonsScene_19", {name});
    general.erase(it);
}

void CardBag::RmMonCard(const CardData& data, int mid) {
    auto* deck = dungeonMons.get(mid);
    if (!deck) {
        engine::Log::Error("CardBag.RmMonCard: piece " + std::to_string(mid) + " has no deck");
        return;
    }
    for (auto it = deck->begin(); it != deck->end(); ++it) {
        // Cards match by id and upgrade, not by identity, and the first match pays: num 2 drops to
        // 1, num 1 leaves the deck. The erase invalidates the iterator, hence the return right
        // after it.
        CardData& c = **it;
        if (c.id != data.id || c.upgrade != data.upgrade) continue;
        c.num -= 1;
        if (c.num <= 0) deck->erase(it);
        return;
    }
}

const std::vector<int>& CardBag::ALL_ITEM_IDS() {
    // The ids keep row order. The returned reference leads to the shared list, which a world reset
    // empties.
    auto& all = AllItems();
    if (!all.built) {
        auto& table = tabledb::Database::Default().GetTable(ITEMS);
        auto& field = table.GetField("ID");
        for (int i = 0, n = table.RowCount(); i < n; ++i) all.ids.push_back(field.Get<int32_t>(i));
        all.built = true;
    }
    return all.ids;
}
