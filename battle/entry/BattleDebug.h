#pragma once
// A developer component that starts a test battle from its settings; nothing
// in the running game uses it.
#include <functional>
#include <string>
#include <vector>

#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"

class BattleDebug : public engine::Component {
public:
    // One choosable item of the settings.
    struct CardListItem {
        int id = 0;
        std::string name;
        CardDataPtr val;
        int number = 0;
        CardType type = CardType::魔物;
    };
    // The modes as the settings offer them: practice, adventure, challenge.
    static inline const char* const TYPE_NAMES[] = {"试炼", "冒险", "挑战"};

    BattleType type = BattleType::Practice;
    int playerId = 0;
    int monsterNum = 0;
    Config::LvConfig* config = nullptr;
    std::vector<CardListItem> cards;
    bool useDebugCard = false;

    // A random monster identifier for the non-practice test decks; the board
    // generator lives above the battle, so the dungeon layer fills this in.
    static inline std::function<int()> ramOneMonster;

    // Sets the battle up from the settings and starts it.
    void EnterBattle();
    // One entry per row of the item table ("ID: name").
    static std::vector<CardListItem> GetAllItem();
};
