#pragma once
// The shared support of the battle tests: the game scene started as the
// program starts it (the real content, the battle screen with its controller),
// recording stand-ins for the seams the higher layers fill, cards made from
// the content's rows, and the free stream started from a fixed counter.
//
//   class UseTest : public battletest::BattleFixture {};
//   TEST_F(UseTest, AHealCardHeals) {
//       Enter(BattleType::Dungeon, {Monster(battletest::MOOR_WOLF), Item(battletest::POULTICE)});
//       Start();
//       ...
//   }
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/BuffManager.h"
#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/seams/IChallengeUI.h"
#include "battle/seams/IDungeonMap.h"
#include "battle/seams/IPracticeMapUI.h"
#include "battle/seams/ISeedSettingUI.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "platform/engine/SceneObject.h"

// Reaches the controller's and the cards' private state (the friend both declare).
struct BattleTestAccess {
    static std::vector<CardDataPtr>& Pool(BattleRoot& r) { return r._cg; }
    static std::vector<CardDataPtr>& Grave(BattleRoot& r) { return r._grave; }
    static std::vector<CardDataPtr>& Humanoid(BattleRoot& r) { return r._humanoid; }
    static std::vector<CardDataPtr>& HeldApart(BattleRoot& r) { return r._cgExt; }
    static std::vector<CardDataPtr>& ItemDrops(BattleRoot& r) { return r._cgItemDrop; }
    static OrderedSet<CardDataPtr>& DropCarriers(BattleRoot& r) { return r._dropMap; }
    static std::vector<GUIType>& WaitingGUI(BattleRoot& r) { return r._waitForShowGUI; }
    static int& AllCardCount(BattleRoot& r) { return r._allCardCount; }
    static int& AllMonCardCount(BattleRoot& r) { return r._allMonCardCount; }
    static int& SummonRound(BattleRoot& r) { return r._summonRound; }
    static int& DropProb(BattleRoot& r) { return r._dropProb; }
    static int& PropelLegalTimes(BattleRoot& r) { return r._propelLegalTimes; }
    static bool& OnPropel(BattleRoot& r) { return r._onPropel; }
    static bool& WaitForNotice(BattleRoot& r) { return r._waitForNotice; }
    static bool& PickGift(BattleRoot& r) { return r._pickGift; }
    static bool& LastRoundAllMon(BattleRoot& r) { return r._lastRoundAllMon; }
    static int& MonsterCid(BattleRoot& r) { return r._monsterCid; }
    static int& Monsterid(BattleRoot& r) { return r._monsterid; }
    static Config::LvConfig*& LvConfig(BattleRoot& r) { return r._lvConfig; }
    static int& ShotTimes(Card& c) { return c._shotTimes; }
    static int& TotalDamage(Card& c) { return c._totalDamge; }
};

namespace battletest {

// Content rows the tests can rely on (assets/tables, assets/levels).
inline constexpr int MAELIS = 0;  // role 0: 40 hp, attack 2
inline constexpr int CORVIN = 1;  // role 1: 50 hp, armour 1, attack 2
inline constexpr int RUSTED_SENTINEL = 10101;  // 物质种, 6 hp, damage 2
inline constexpr int BOG_JELLY = 10201;        // 史莱姆种, 4 hp, damage 1
inline constexpr int MOOR_WOLF = 10301;        // 野兽种
inline constexpr int HEDGE_KNIFE = 100001;     // one-handed weapon, damage 2, durability 4
inline constexpr int BIRCH_WAND = 100021;      // wand
inline constexpr int ASH_LONGBOW = 100041;     // ranged weapon
inline constexpr int WICKER_BUCKLER = 150001;  // shield
inline constexpr int POULTICE = 200001;        // heal (8, 1)
inline constexpr int OATCAKE = 250001;         // food
inline constexpr int RUSTY_CALTROPS = 370001;  // trap card (buff10003)
inline constexpr const char* PRACTICE_LEVEL = "practice_00_1";

// The free stream's counter the fixture starts from.
inline constexpr int FIXED_SEED = 1234;

// --- Recording stand-ins for the seams ---

class RecordingDungeonMap : public IDungeonMap {
public:
    std::vector<std::string> calls;
    void PutOutWalkableCells() override { calls.push_back("PutOutWalkableCells"); }
    void EndMoveToAround() override { calls.push_back("EndMoveToAround"); }
    void OnBattleEnd(BattleResult result) override {
        calls.push_back("OnBattleEnd " + std::to_string(static_cast<int>(result)));
    }
};

class RecordingPracticeMapUI : public IPracticeMapUI {
public:
    std::vector<std::pair<int, bool>> resets;  // (focusId, force)
    void Reset(int focusId, bool force) override { resets.emplace_back(focusId, force); }
};

class RecordingChallengeUI : public IChallengeUI {
public:
    int resets = 0;
    void Reset() override { ++resets; }
};

class RecordingSeedSettingUI : public ISeedSettingUI {
public:
    int resets = 0;
    void Reset() override { ++resets; }
};

class BattleFixture : public ::testing::Test {
protected:
    // Starts the game scene, finds the controller and the screen, puts the
    // recording seams in place and fixes the free stream.
    void SetUp() override;
    void TearDown() override;

    BattleRoot& Root() const { return *_root; }
    RootPreset& Preset() const;
    Player& Fighter() const { return *_root->player; }
    Card& Slot(int i) const;
    // Shows the battle screen, as the flow that starts a battle does.
    void ShowScreen();

    // Cards made from the content's rows (hp set as the set-up would).
    static CardDataPtr Monster(int id);
    static CardDataPtr Item(int id);
    static std::vector<CardDataPtr> Cards(std::vector<int> ids);  // monster ids < 100000

    // BattleEnter::Init with the mode and cards (none for practice from the
    // configuration), the role and, for the dungeon, a white monster piece.
    void Enter(BattleType type, std::optional<std::vector<CardDataPtr>> cards, int role = MAELIS,
               Config::LvConfig* config = nullptr, int monsterCell = -1, int monsterKind = -1, int stamina = -1);
    // Shows the screen, starts the battle and ends its start notice, then runs
    // frames until the first deal has ended (or `frames` have passed).
    void Start(int frames = 60);
    // Runs n frames of dt seconds on the simulated clock.
    static void Frames(int n, float dt = 0.1f);
    // Puts the free stream's counter where a test wants it.
    static void Seed(int counter);

    RecordingDungeonMap* map = nullptr;
    RecordingPracticeMapUI* practiceMap = nullptr;
    RecordingChallengeUI* challenge = nullptr;
    RecordingSeedSettingUI* seedSetting = nullptr;

private:
    BattleRoot* _root = nullptr;
};

}  // namespace battletest

