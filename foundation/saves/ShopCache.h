#pragma once
// The run's shop. Only goods are stored; the weight tables are the
// constructor's. The behaviour belongs to the dungeon layer.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"

class ShopCache {
public:
    struct ShopItem {
        ShopItemType type = ShopItemType::Empty;
        int id = 0;
        int amount = 0;
        int goodsAmount = 0;
    };
    struct ShopWeightItem {
        int weight = 0;
        ShopItemType type = ShopItemType::Empty;
    };
    struct CardUpWeightItem {
        int weight = 0;
        int times = 0;
    };

    std::vector<std::shared_ptr<ShopItem>> goods;  // stored

    void GenrGoods();
    ShopItemType RamItem();
    int RamCardUpTimes();
    void Factory(ShopItemType type);
    void Buy(int idx, const std::function<void()>& onSucc);

    static const OrderedMap<ShopItemType, int>& PRICE();

private:
    std::vector<ShopWeightItem> _itemAllWeights{
        {1, ShopItemType::Card},        {1, ShopItemType::Food},   {1, ShopItemType::MagicStone},
        {1, ShopItemType::CurseDebris}, {1, ShopItemType::Potion}, {1, ShopItemType::Rune},
    };
    std::vector<CardUpWeightItem> _cardUpAllWeights{{100, 0}, {50, 1}, {25, 2}, {15, 3}, {9, 4}, {1, 5}};
    int _min = 1;
    int _max = 7;
};
