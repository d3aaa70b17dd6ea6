/*
 * Prepares a battle's card list and passes it with the mode, level and role to the controller,
 * which must already exist. It also answers whether the run's bag fits the current map, by
 * weighing the cards' total cost against the map size's rating.
 */
#include "battle/entry/BattleEnter.h"

#include <utility>

#include "battle/control/BattleRoot.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

std::vector<CardDataPtr> BattleEnter::Deck(BattleType type, Config::LvConfig* config,
                                           std::optional<std::vector<CardDataPtr>> datas) {
    // A given list wins even when it is empty; the configuration is read just for a practice
    // battle that was given none.
    if (datas) return std::move(*datas);
    std::vector<CardDataPtr> list;
    if (type != BattleType::Practice || !config) return list;
    for (const auto& m : config->monsters)
        for (int i = 0; i < m.number; ++i) {
            // A separate object per copy keeps the cards' states apart in battle.
            auto card = std::make_shared<CardData>();
            card->Init(m.id, true, CardType::魔物, 0);
            list.push_back(std::move(card));
        }
    for (const auto& it : config->items)
        for (int i = 0; i < it.number; ++i) {
            auto card = std::make_shared<CardData>();
            card->Init(it.id, false, it.type, 0);
            list.push_back(std::move(card));
        }
    return list;
}

void BattleEnter::Init(BattleType type, Config::LvConfig* config, std::optional<std::vector<CardDataPtr>> datas,
                       std::optional<int> playerId, int mId, int mCid, int jumpTimes) {
    std::vector<CardDataPtr> list = Deck(type, config, std::move(datas));
    if (!BattleRoot::inst) {
        engine::Log::Error("battle entry: no battle controller in the scene");
        return;
    }
    BattleRoot::inst->Init(type, std::move(list), playerId, mId, mCid, config, jumpTimes);
}

int BattleEnter::RatedCardCount() {
    const CacheSave* cache = LocalData::cache.get();
    // Before the week's board exists there is no size to read.
    if (!cache || !cache->mapCtrler || !cache->mapCtrler->sizeId) return 0;
    return ConfigRead::Get<int32_t>("地图尺寸表", *cache->mapCtrler->sizeId, "我方额定牌数");
}

bool BattleEnter::CheckCardNum(BattleType type) {
    if (type != BattleType::Dungeon) return true;
    const CacheSave* cache = LocalData::cache.get();
    int cost = 0;
    // The cost is weighted by copies: a card with TP 2 and num 3 adds 6.
    if (cache && cache->cardBag)
        for (const CardDataPtr& c : cache->cardBag->general)
            if (c) cost += c->TP * c->num;
    // The limit is inclusive. Before the board exists the rating is 0, so a bag with a positive
    // cost doesn't fit.
    return cost <= RatedCardCount();
}
