#pragma once
// A level configuration: the cards of a practice level at one difficulty, the
// card pools of a challenge difficulty or a box kind, a map size's shop pool or
// a map's monster group. The lists are content; the pools are rebuilt from them
// at run time (ReInitRamList) and drawn from by GetOne.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/types/Types.h"
#include "platform/tabledb/Kinds.h"

class CardData;

namespace Config {

class LvConfig {
public:
    struct MonsterCardConfig {
        int id = 0;
        std::string name;  // a copy for the editor
        int number = 0;
        MonsterType type = MonsterType::None;  // a copy for the editor
        friend bool operator==(const MonsterCardConfig&, const MonsterCardConfig&) = default;
    };
    struct ItemCardConfig {
        int id = 0;
        std::string name;
        int number = 0;
        CardType type = CardType::魔物;
        friend bool operator==(const ItemCardConfig&, const ItemCardConfig&) = default;
    };

    // The pools GetOne draws from.
    enum class Pool { Monsters, Bosses, Items, Weapons, Shields, Gifts };

    // What one draw of GetOne(cardType, isBoss) picked, before a card is made.
    struct Drawn {
        int id = 0;
        CardType type = CardType::魔物;
        bool monster = false;
        int durBonus = 0;   // gift shields and weapons
        int statBonus = 0;  // armour of a shield, damage of a weapon
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    // The asset's name (its file name without .json); not content.
    std::string assetName;

    tabledb::SoundRef audio;
    int roundLimit = 0;
    int summonRound = 0;
    bool mFeatSwitch = true;
    int dropCardProbability = 0;
    int totalNumber = 0;
    std::vector<MonsterCardConfig> monsters;
    std::vector<ItemCardConfig> items;
    std::vector<MonsterCardConfig> bosses;
    std::vector<MonsterCardConfig> ghost;
    std::vector<MonsterCardConfig> summons;
    std::vector<ItemCardConfig> challengeGift;
    std::vector<ItemCardConfig> dropItems;
    std::vector<MonsterCardConfig> devilSummon;

    // Empties and rebuilds the six pools from the lists.
    void ReInitRamList();

    // A new card from a pool on the free stream; none when the pool is empty, or
    // when outside a challenge it holds only species that may not be drawn.
    std::shared_ptr<CardData> GetOne(CardType cardType, bool isBoss);
    // The draws of GetOne(cardType, isBoss), without making the card.
    std::optional<Drawn> Draw(CardType cardType, bool isBoss);

    // An item identifier from `items` on the order stream; -1 when the list
    // gives nothing to draw (no draw is made then).
    int GetOne();

    // The identifiers in a pool, in pool order.
    std::vector<int> PoolIds(Pool pool) const;

    // Species a monster draw outside a challenge skips.
    static bool ExcludedOutsideChallenge(MonsterType species);

    // The most copies one entry may ask for, and the most all the lists of one
    // configuration may ask for together.
    static constexpr int MAX_NUMBER = 1000;
    static constexpr int MAX_TOTAL = 10000;

    // The source form (assets/levels/<name>.json). FromJson accepts missing keys
    // (they keep their defaults) and refuses unknown keys, values of the wrong
    // kind and counts outside the limits above, with a message naming the key.
    static std::optional<LvConfig> FromJson(const nlohmann::json& doc, std::string& error);
    nlohmann::json ToJson() const;

private:
    struct PoolEntry {
        int id;
        CardType type;
    };
    const std::vector<PoolEntry>& PoolOf(Pool pool) const;
    std::optional<Drawn> DrawMonster(bool isBoss);
    void ReportEmpty(std::string_view what) const;

    std::vector<PoolEntry> _monsterPool, _bossPool, _itemPool, _weaponPool, _shieldPool, _giftPool;
};

// A second asset kind that nothing in the game reads.
class RoleTalentConfig {
public:
    int hpTotal = 0;
    int atk = 0;
    int def = 0;
    int weaponDur = 0;
    int shieldDur = 0;
};

}  // namespace Config
