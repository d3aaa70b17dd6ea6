#pragma once
// A price list for strengthening a card, by the level being left: curse
// debris and magic stones. The card-bag screen and the operate panel each
// have their own lists.
#include <array>

#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardData.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/ShopCache.h"

struct StrengthenPrice {
    std::array<int, CardData::MAX_UPGRADE> curse;
    std::array<int, CardData::MAX_UPGRADE> stone;

    // A level outside the lists costs nothing.
    constexpr int Curse(int level) const { return In(level) ? curse[static_cast<size_t>(level)] : 0; }
    constexpr int Stone(int level) const { return In(level) ? stone[static_cast<size_t>(level)] : 0; }

    // Whether the run holds the price; never before the week's board exists.
    bool Affordable(int level) const {
        const CacheSave* cache = LocalData::cache.get();
        return cache && cache->map && cache->map->curseDebirs >= Curse(level) &&
               cache->map->magicStone >= Stone(level);
    }
    // Pays through the board (which saves nothing).
    void Pay(ShopCache::IBoard& board, int level) const {
        if (int c = Curse(level); c >= 1) board.UseCurse(-c);
        if (int s = Stone(level); s >= 1) board.UseMagicStone(-s);
    }

private:
    static constexpr bool In(int level) { return level >= 0 && level < CardData::MAX_UPGRADE; }
};
