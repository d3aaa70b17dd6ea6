#pragma once
// The meta progression, stored under "Stash". Its rules are in foundation/meta.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/meta/IRune.h"
#include "foundation/meta/RuneStone.h"
#include "foundation/saves/ChallengeData.h"
#include "foundation/saves/Money.h"
#include "foundation/saves/Peak.h"
#include "foundation/saves/PracticeData.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"

class StashSave {
public:
    // Box debris paid for one rune-stone box (the battle layer's BattleCons::BoxCostDebris).
    static constexpr int BOX_COST_DEBRIS = 1000;

    // One role's talent path on its constellation.
    struct LineSave {
        int playerId = 0;
        std::vector<std::string> lines;
        OrderedMap<std::string, std::string> stars;
    };

    // Stored fields, in their stored order.
    int seed = -1;
    MapSizeType mapSize = MapSizeType::Small;
    std::shared_ptr<ChallengeData> challengeData = std::make_shared<ChallengeData>();
    std::shared_ptr<PracticeData> practiceData = std::make_shared<PracticeData>();
    OrderedSet<std::string> talents;
    OrderedSet<MonsterType> featUnlock;
    OrderedSet<MiniCardType> itemFeatUnlock;
    OrderedSet<std::string> talentUnlock;
    std::vector<std::shared_ptr<LineSave>> lines;
    std::shared_ptr<Peak> peak = std::make_shared<Peak>();
    int runeDebris = 0;
    int boxOpenTimes = 0;
    std::vector<std::shared_ptr<IRune>> runes;
    OrderedMap<int, std::shared_ptr<RuneStone>> runeStones;
    std::shared_ptr<Money> money = std::make_shared<Money>();
    OrderedMap<int, int> hallows;

    // Not stored.
    engine::Event<> onPracticeUnlock;

    // Rules (foundation/meta/StashRules.cpp).
    void Organize();
    bool PassPractice(int id, bool trigger);
    bool CheckPassed(int diffty) const;
    int GetPassMax(int diffty) const;
    bool RuneActive(int cid) const;
    std::shared_ptr<RuneStone> GetStone(int id) const;
    bool RuneSaveSkillCost() const;
    void SetTalentData(int playerId, const std::vector<std::string>& lines, const std::vector<std::string>& allIds,
                       const OrderedSet<std::string>& unlocks, const OrderedMap<std::string, std::string>& stars);
    const std::vector<std::string>* GetLinesById(int playerId) const;
    const OrderedMap<std::string, std::string>* GetStarsById(int playerId) const;
    std::shared_ptr<RuneStone> AddStone(int cid, int num);
    void OpenBox(bool debug);

    // The highest "ID" of the practice table with a configuration for the difficulty; 0 when none.
    static int LastPracticeLevel(int diffty);

private:
    OrderedMap<int, std::shared_ptr<LineSave>> _linesById;
    OrderedSet<int> _unlockedDifficulties{1};
};
