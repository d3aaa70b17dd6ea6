#pragma once
// A developer component that starts a test battle from its settings; nothing
// in the running game uses it. The scene places it when the data folder holds
// its settings file (SETTINGS_FILE), and the front end's "debug-battle" calls
// EnterBattle on it, as a developer would from the editor:
//   {"mode": "冒险", "role": 0, "monsterNum": 4, "config": "practice_00_1",
//    "useDebugCard": true, "cards": [{"id": 200001, "number": 2}]}
// Every key may be left out (practice, role 0, no monsters, no configuration,
// no cards); "mode" also takes "Practice", "Dungeon" and "Challenge".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
        // As the settings list it: "ID: name".
        std::string Label() const;
    };
    // The modes as the settings offer them: practice, adventure, challenge.
    static inline const char* const TYPE_NAMES[] = {"试炼", "冒险", "挑战"};
    // The settings file in the data folder, and the object the scene puts the component on.
    static inline const std::string SETTINGS_FILE = "battle_debug.json";
    static inline const std::string OBJECT_NAME = "BattleDebug";

    BattleType type = BattleType::Practice;
    int playerId = 0;
    int monsterNum = 0;
    Config::LvConfig* config = nullptr;
    std::vector<CardListItem> cards;
    bool useDebugCard = false;

    // A random monster identifier for the non-practice test decks; the board
    // generator lives above the battle, so the dungeon layer fills this in.
    static inline std::function<int()> ramOneMonster;
    // The scene's presentation around the start: before it the battle screen
    // shows (the cards must be shown), after it the start banner plays.
    std::function<void()> beforeStart;
    std::function<void()> afterStart;

    // Sets the battle up from the settings and starts it.
    void EnterBattle();
    // The deck EnterBattle hands over: none for practice (the configuration's
    // cards), else monsterNum random monsters and, with useDebugCard, the listed items.
    std::optional<std::vector<CardDataPtr>> Deck() const;
    // One entry per row of the item table ("ID: name").
    static std::vector<CardListItem> GetAllItem();
    // Reads the settings file's text into `into` (only checks it when null).
    // False, with the reason naming the key, for a text that cannot serve.
    static bool ReadSettings(std::string_view text, BattleDebug* into, std::string& error);
};
