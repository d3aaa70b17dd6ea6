// The end of a battle: progress, evaluation, rewards, records and saves by
// mode, the refresh of the mode's screen and the event "gameover".
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleMath.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/timer/Timer.h"
#include "platform/vscript/GraphEvents.h"

namespace {

constexpr const char* SIZES = "地图尺寸表";
constexpr const char* CHALLENGE_ROWS = "挑战难度表";
constexpr const char* LEVELS = "关卡表";

// Reward kinds as "gameover" reports them.
constexpr int CRYSTAL = 1;
constexpr int CURSE_DEBRIS = 3;
constexpr int LUCKY_COIN = 4;
constexpr int MAGIC_STONE = 5;
constexpr int BOX_DEBRIS = 6;

constexpr int BLUE_PIECE = 4;
constexpr int GOLD_PIECE = 3;
// The divisor of a gold piece's reward stops growing here, so from the fifth fight on the piece
// pays a fifth of the halved table value.
constexpr int MAX_GOLD_FIGHTS = 5;
constexpr int TREASURE_STONE = 5;
// Indexed by the stone's level, counted from 0; levels past the end use the last entry.
constexpr std::array<double, 5> TREASURE_STONE_BONUS{0.05, 0.10, 0.15, 0.20, 0.25};
constexpr int HALLOW_STONE = 6;
constexpr std::array<double, 5> HALLOW_STONE_BONUS{0.1, 0.2, 0.3, 0.4, 0.5};
constexpr int LAYER_BONUS_FROM = 7;
constexpr float END_CLEANUP_SECONDS = 0.1f;

std::string ChallengeRow(int difficulty) { return "difficult_" + std::to_string(difficulty); }

// A missing stone counts as level 0 and still yields the first entry, so callers ask RuneActive
// before they apply the bonus. The clamp keeps the index inside the table: level 3 of the treasure
// stone gives 0.20, level 9 gives 0.25.
double StoneBonus(const std::array<double, 5>& byLevel, int stone) {
    auto s = LocalData::stash->GetStone(stone);
    int lv = s ? std::clamp(s->lv, 0, static_cast<int>(byLevel.size()) - 1) : 0;
    return byLevel[static_cast<size_t>(lv)];
}

}  // namespace

// Nested in BattleRoot so that the steps can reach its private members. Each step pays the reward,
// notifies the money listeners, saves, and returns the two kinds and amounts that "gameover"
// reports. They dereference player and stash unchecked and rely on CalMoney having tested both.
struct BattleRoot::EndSteps {
    static Rewards Dungeon(BattleRoot& r) {
        Money& money = *LocalData::stash->money;
        auto& cache = LocalData::cache;
        CacheSave::MapCache* map = cache ? cache->map.get() : nullptr;
        std::string sizeId = cache && cache->mapCtrler && cache->mapCtrler->sizeId ? *cache->mapCtrler->sizeId : "";
        Rewards out;
        if (r._monsterCid == GOLD_PIECE) {
            int e = 1;
            if (map) {
                const int* fights = map->fightTimes.get(r._monsterid);
                // The count includes the fight just won and is written back, so each further win
                // over the same piece pays less. With a table value of 90, the first win is worth
                // 45 before rounding and the third 90 * 0.5 / 3 = 15.
                e = std::clamp(fights ? *fights + 1 : 1, 1, MAX_GOLD_FIGHTS);
                map->fightTimes.insert_or_assign(r._monsterid, e);
            }
            int crystal = BattleMath::CeilOf(ConfigRead::Get<int32_t>(SIZES, sizeId, "魔晶石") * 0.5 / e);
            money.crystal += crystal;
            float spread = G::Ram(0.9f, 1.1f);
            int coins = BattleMath::CeilOf(ConfigRead::Get<int32_t>(SIZES, sizeId, "幸运硬币") * 0.5 *
                                           BattleMath::Decimal(spread) / e);
            money.coin += coins;
            out = {LUCKY_COIN, coins, CRYSTAL, crystal};
        } else {
            bool blue = r._monsterCid == BLUE_PIECE;
            // The integer form of Ram leaves out its upper bound, so a blue piece gives 20 to 40
            // stones and other pieces here 10 to 20.
            int stones = blue ? G::Ram(20, 41) : G::Ram(10, 21);
            int debris = blue ? G::Ram(40, 101) : G::Ram(20, 51);
            if (map) {
                // Stones and debris belong to the run's map in the cache, not to the stash money
                // that the gold branch pays into.
                map->magicStone += stones;
                map->curseDebirs += debris;
            }
            out = {MAGIC_STONE, stones, CURSE_DEBRIS, debris};
        }
        float spread = G::Ram(0.9f, 1.1f);
        int energy =
            BattleMath::TruncOf(BattleMath::Decimal(spread) * ConfigRead::Get<int32_t>(SIZES, sizeId, "圣器能量") * 0.2);
        money.AddPower(r.player->playerId, energy);
        money.reset.Invoke();
        LocalData::SaveCache();
        return out;
    }

    // Reads layer and difficulty from the running ChallengeData, so it has to run before
    // OnBattleEnd puts a fresh one in its place.
    static Rewards Challenge(BattleRoot& r) {
        StashSave& stash = *LocalData::stash;
        Money& money = *stash.money;
        const ChallengeData& ch = *stash.challengeData;
        const int layer = ch.layer;
        const int difficulty = ch.difficulty;
        const std::string row = ChallengeRow(difficulty);
        // Counts the layers of the whole climb: those of each lower difficulty plus the current
        // layer. On layer 4 of difficulty 3, with 10 layers in each of the first two, this is 24.
        int climbed = layer;
        for (int i = 1; i < difficulty; ++i) climbed += ConfigRead::Get<int32_t>(CHALLENGE_ROWS, ChallengeRow(i), "层数");
        // With climbed at 24 and a rate of 0.05 the multiplier is 0.05 * 24 + 1 = 2.2. From
        // difficulty 7 on, the current layer adds a tenth each, so layer 5 there brings a further
        // 0.5.
        double m = BattleMath::Decimal(ConfigRead::Get<float>(CHALLENGE_ROWS, row, "奖励倍率")) * climbed + 1 +
                   (difficulty >= LAYER_BONUS_FROM ? layer * 0.1 : 0);

        int treasure = BattleMath::CeilOf(m * ConfigRead::Get<int32_t>(CHALLENGE_ROWS, row, "宝藏碎片"));
        // The stone's bonus raises what is stored; the returned treasure is the amount before it.
        double k = stash.RuneActive(TREASURE_STONE) ? 1 + StoneBonus(TREASURE_STONE_BONUS, TREASURE_STONE) : 1;
        money.boxDebris += BattleMath::CeilOf(k * treasure);

        int energy = BattleMath::CeilOf(m * ConfigRead::Get<int32_t>(CHALLENGE_ROWS, row, "圣器能量"));
        if (stash.RuneActive(HALLOW_STONE))
            energy = BattleMath::CeilOf((1 + StoneBonus(HALLOW_STONE_BONUS, HALLOW_STONE)) * energy);
        money.AddPower(r.player->playerId, energy);

        int kind = CRYSTAL;
        int amount = 0;
        // The second reward is either coins or crystal, at nearly even odds, and kind tells the
        // event which one was paid.
        if (G::Ram(1, 100) > 50) {
            float spread = G::Ram(0.9f, 1.1f);
            kind = LUCKY_COIN;
            amount = BattleMath::CeilOf(BattleMath::Decimal(spread) * m *
                                        ConfigRead::Get<int32_t>(CHALLENGE_ROWS, row, "幸运硬币"));
            money.coin += amount;
        } else {
            amount = BattleMath::CeilOf(m * ConfigRead::Get<int32_t>(CHALLENGE_ROWS, row, "魔水晶"));
            money.crystal += amount;
        }
        money.reset.Invoke();
        LocalData::SaveAll();
        return {BOX_DEBRIS, treasure, kind, amount};
    }

    // The factor f starts at 1 and grows with the health left and the rounds played; the stage's
    // table values, multiplied by the difficulty, are scaled by it.
    static Rewards Practice(BattleRoot& r) {
        StashSave& stash = *LocalData::stash;
        Money& money = *stash.money;
        const int pid = stash.practiceData->lastId;
        const int d = stash.practiceData->difficulty;
        const Player& p = *r.player;
        int health = p.hpTotal > 0 ? BattleMath::CeilOf(static_cast<double>(p.hp) / p.hpTotal * 100) : 0;
        // The number of rounds needed to deal every card at five a round. With 23 cards it is 5;
        // ending in round 7 at 80 percent health gives f = 80 * 0.05 + 2 * 0.05 + 1 = 5.1. The max
        // keeps f from falling below 1.
        double fewest = BattleMath::CeilOf(r._allCardCount / 5.0);
        double f = std::max(health * 0.05 + (r.round - fewest) * 0.05, 0.0) + 1;

        int crystal = BattleMath::TruncOf(f * (ConfigRead::Get<int32_t>(LEVELS, pid, "魔晶石") * d));
        money.crystal += crystal;
        money.AddPower(p.playerId, BattleMath::TruncOf(f * (ConfigRead::Get<int32_t>(LEVELS, pid, "圣器能量") * d)));
        // The upper end 11.0 is the one the lucky coins have always been drawn with.
        float luck = G::Ram(0.9f, 11.0f);
        int coins = BattleMath::CeilOf(BattleMath::Decimal(luck) * (ConfigRead::Get<int32_t>(LEVELS, pid, "幸运硬币") * d));
        money.coin += coins;
        money.reset.Invoke();
        LocalData::SaveStash();
        return {CRYSTAL, crystal, LUCKY_COIN, coins};
    }
};

void BattleRoot::OnBattleEnd(BattleResult result) {
    BattleGUIHelper::RefreshPlayerUI(this, false);
    over = true;

    bool killed = player && player->state == PlayerState::Killed;
    // For a killed player one grave card is not counted: 11 cards in the grave out of 50 make a
    // progress of 0.2. The max covers a kill with an empty grave.
    int spent = std::max(static_cast<int>(_grave.size()) - (killed ? 1 : 0), 0);
    // A battle without cards has made no progress (not 0 / 0).
    float progress = _allCardCount > 0 ? std::clamp(static_cast<float>(spent) / _allCardCount, 0.f, 1.f) : 0.f;

    // The extra ratios add up and do not compound: 0.2 and 0.3 turn an evaluation of 10 into 15.
    // The flat terms come afterwards, unscaled, and the floor at 0 before them keeps a negative
    // product from eating them up.
    double ratio = 1;
    for (float a : additEvaluateRatio) ratio += BattleMath::Decimal(a);
    int value = std::max(BattleMath::CeilOf(ratio * evaluateVal), 0);
    for (int a : additEvaluateVal) value += a;
    value = std::max(value, 0);
    engine::Log::Info("最终评价值: " + std::to_string(value));
    // Only now: the skills' own terms are in the evaluation above.
    skillBinder.Dispose();

    StashSave& stash = *LocalData::stash;
    // A challenge has no lost outcome: however it ends, it is paid and reported as a win. This
    // must precede the reward line, which pays for wins only.
    if (_type == BattleType::Challenge) result = BattleResult::Win;
    Rewards rewards = result == BattleResult::Win && player ? CalMoney() : Rewards{};
    // Taken before the switch, because the challenge case discards the data this reads.
    const int shown = _type == BattleType::Challenge ? stash.challengeData->passedLayer : round;
    bool record = false;
    bool unlocked = false;

    switch (_type) {
        case BattleType::Challenge: {
            int old = stash.peak->challengeLayer;
            int passed = stash.challengeData->passedLayer;
            stash.peak->challengeLayer = std::max(old, passed);
            // Equalling the old peak is not a record.
            record = old < passed;
            // The next challenge starts from fresh data. The save and the reset of the screen
            // follow, so both see the new state.
            stash.challengeData = std::make_shared<ChallengeData>();
            LocalData::SaveStash();
            if (IChallengeUI* ui = challengeUI.Get()) ui->Reset();
            break;
        }
        case BattleType::Dungeon: {
            auto& cache = LocalData::cache;
            if (result == BattleResult::Win && cache && cache->mapCtrler) {
                CacheSave::MapCtrler& week = *cache->mapCtrler;
                week.killed += 1;
                // The share of the map's monsters killed so far, this win included; a map without
                // monsters stays at 0.
                week.percent = week.allMon > 0 ? static_cast<float>(week.killed) / week.allMon : 0.f;
                LocalData::SaveCache();
            }
            if (ISeedSettingUI* ui = seedSettingUI.Get()) ui->Reset();
            break;
        }
        case BattleType::Practice: {
            int pid = stash.practiceData->lastId;
            if (result == BattleResult::Win) {
                unlocked = stash.PassPractice(pid, true);
                record = stash.peak->RecordPracticeRound(pid, static_cast<float>(round));
            } else if (!stash.practiceData->CheckPassed(pid)) {
                // The progress of a lost battle is kept only until the stage has been passed once.
                stash.peak->RecordPracticeProcess(pid, progress);
            }
            LocalData::SaveStash();
            if (IPracticeMapUI* ui = practiceMapUI.Get()) ui->Reset(pid, true);
            break;
        }
    }

    // The graph receives these values by position, so their order is part of the event's contract.
    // It is raised after the saves, when the records and rewards are settled.
    if (preset)
        vscript::GraphEvents::Raise(preset->winLoseGraphAnim.Get(), BattleSceneNames::EVT_GAMEOVER,
                                    {result, progress, shown, record, rewards.kind1, rewards.amount1, rewards.kind2,
                                     rewards.amount2, unlocked});

    buffMgr.Clear();
    // The timer captures the scene object and not this, as the callback needs nothing else. The
    // short delay lets routines still running on the object, the end of the battle among them, go
    // on before everything is stopped.
    engine::SceneObject* owner = Owner();
    engine::Timer::Start({.duration = END_CLEANUP_SECONDS,
                          .onComplete =
                              [owner] {
                                  engine::Timer::CancelAll(owner);
                                  engine::Routines::StopAll(owner);
                              },
                          .owner = owner,
                          .pauseWhileHidden = true});
}

// Picks the step by mode and pays at once, so a second call would pay twice. Without a stash or a
// player nothing is paid and the empty Rewards is returned.
BattleRoot::Rewards BattleRoot::CalMoney() {
    if (!LocalData::stash || !player) return {};
    switch (_type) {
        case BattleType::Dungeon: return EndSteps::Dungeon(*this);
        case BattleType::Challenge: return EndSteps::Challenge(*this);
        case BattleType::Practice: return EndSteps::Practice(*this);
    }
    return {};
}
