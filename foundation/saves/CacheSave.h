#pragma once
// The current run, stored under "Cache": the weekly board, its pieces and
// currencies, the weekly controller, the run's card bag, rune cache and shop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/saves/CardBag.h"
#include "foundation/saves/RuneCache.h"
#include "foundation/saves/ShopCache.h"
#include "foundation/types/Collections.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Types.h"
#include "platform/engine/Object.h"

class Piece;  // the scene piece of the dungeon board

class CacheSave {
public:
    // The board state of a run.
    class MapCache {
    public:
        // One piece on the board.
        class MapCellCache {
        public:
            Vec2Int idx{};
            int id = 0;
            int cid = 0;
            int entranceIdx = -1;
            int action = 0;
            MapCellType type = MapCellType::Empty;
            bool broken = false;
            MapCellType boxPreType = MapCellType::Empty;

            // Not stored: the piece that shows this record; reads null once it is destroyed.
            engine::Handle<Piece> piece;
        };

        int row = 0;
        int col = 0;
        bool byRow = false;
        std::vector<Vec2Int> entrances;
        bool confirm = false;
        std::vector<std::shared_ptr<MapCellCache>> elemts;
        Vec3 scale{1, 1, 1};
        Vec3 pos{0, 0, 0};
        OrderedMap<int, int> fightTimes;
        int curseDebirs = 0;
        int magicStone = 0;
        int gold = 0;
        int useMagicTimes = 0;
        std::optional<std::string> mapId;
    };

    // The weekly controller.
    class MapCtrler {
    public:
        std::optional<std::string> sizeId;
        std::optional<std::string> mapId;
        int seed = 0;
        int useRound = 0;
        float percent = 0;
        DateTime nextTime{};
        int descIdx = 0;
        int allMon = 0;
        int killed = 0;

        // Draws the week's map and size from nextTime; the caller sets nextTime first.
        void Genr();
    };

    // Stored fields, in their stored order.
    std::optional<Array2D<int>> imgs;
    std::optional<Array2D<MapCellType>> logicMap;
    std::shared_ptr<MapCache> map;
    std::shared_ptr<MapCtrler> mapCtrler;
    std::shared_ptr<CardBag> cardBag;
    std::shared_ptr<RuneCache> runes = std::make_shared<RuneCache>();
    std::shared_ptr<ShopCache> shop = std::make_shared<ShopCache>();
    int next = -1;
    bool dungeonEnter = false;

    // Each read gives the next piece identifier: 1, 2, 3 ... from every load.
    int mapCellId() { return ++_mapCellId; }

    // The image index of a board cell, drawn once on the order stream and kept with the run.
    int GetMapImg(const std::string& mapId, bool isObs, Vec2Int idx);

private:
    int _mapCellId = 0;
};
