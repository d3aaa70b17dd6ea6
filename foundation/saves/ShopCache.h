#pragma once
// The run's shop. Only goods are stored; the weight tables are the
// constructor's. Goods are drawn on the order stream when the board is
// generated, so every player of a week finds the same shelf.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"

class IRune;

class ShopCache {
public:
    // What a purchase hands to the dungeon board; the board fills it.
    class IBoard {
    public:
        virtual ~IBoard() = default;
        // Every placed role takes `action` stamina (negative adds), each
        // clamped to its own maximum, with the removal check.
        virtual void UseRolesAction(int action) = 0;
        // Adds num magic stones or curse debris (negative pays).
        virtual void UseMagicStone(int num) = 0;
        virtual void UseCurse(int num) = 0;
        // Carries the rune already drawn as the run rune: shows it and saves the run.
        virtual void AddRune(std::shared_ptr<IRune> rune) = 0;
    };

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

    // Refills the shelf: 1 to 7 goods.
    void GenrGoods();
    ShopItemType RamItem();
    int RamCardUpTimes();
    // Appends one new good of the kind; a card from an empty pool makes none (logged).
    void Factory(ShopItemType type);
    // Buys good idx for its price in curse debris and hands it out through the
    // board; onSucc runs after a purchase. A bad index or a sold-out good does
    // nothing; too little debris only shows a notice.
    void Buy(int idx, IBoard& board, const std::function<void()>& onSucc = {});

    static const OrderedMap<ShopItemType, int>& PRICE();

private:
    // Fixed tables, shared by every shop.
    static constexpr std::array<ShopWeightItem, 6> _itemAllWeights{{
        {1, ShopItemType::Card},
        {1, ShopItemType::Food},
        {1, ShopItemType::MagicStone},
        {1, ShopItemType::CurseDebris},
        {1, ShopItemType::Potion},
        {1, ShopItemType::Rune},
    }};
    static constexpr std::array<CardUpWeightItem, 6> _cardUpAllWeights{
        {{100, 0}, {50, 1}, {25, 2}, {15, 3}, {9, 4}, {1, 5}}};
    int _min = 1;
    int _max = 7;
};
