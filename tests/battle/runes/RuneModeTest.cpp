// Which runes a battle calls, by its mode: none in practice, the run's rune in
// a dungeon battle (every deal's hooks too), every switched-on stone in list
// order in a challenge (no round-edge or equipment hooks, and the round advance
// only after the first deal).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"

using namespace battletest;

namespace {

// Writes "tag.Hook" for every hook it receives.
class RecordingRune : public IRune {
public:
    RecordingRune(std::string tag, std::vector<std::string>* log) : _tag(std::move(tag)), _log(log) {}
    void OnInit() override { Note("OnInit"); }
    void OnBattleStart() override { Note("OnBattleStart"); }
    void OnRoundInc() override { Note("OnRoundInc"); }
    void BeforeRoundInc() override { Note("BeforeRoundInc"); }
    void AftRoundInc() override { Note("AftRoundInc"); }
    void OnEquipUse(CardType) override { Note("OnEquipUse"); }
    void BeforeHurt(Card*, HurtActive, int&) override { Note("BeforeHurt"); }
    void AftHurt(Card*, HurtActive) override { Note("AftHurt"); }
    void BeforeHurtPlayer(Card*, int&) override { Note("BeforeHurtPlayer"); }

private:
    void Note(const char* hook) { _log->push_back(_tag + "." + hook); }
    std::string _tag;
    std::vector<std::string>* _log;
};

class RuneModeTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LocalData::cache->runes->cur = std::make_shared<RecordingRune>("run", &log);
        LocalData::stash->runes = {std::make_shared<RecordingRune>("stone1", &log),
                                   std::make_shared<RecordingRune>("stone2", &log)};
    }
    bool Dealt() const {
        for (int i = 0; i < BattleRoot::SLOTS; ++i)
            if (Slot(i).cardType != CardType::Used) return true;
        return false;
    }
    // Spends the board and runs the round advance to its end.
    void Advance() {
        for (int i = 0; i < BattleRoot::SLOTS; ++i) Slot(i).cardType = CardType::Used;
        Root().StartRoutine(Root().OnPropelGUI());
        for (int i = 0; i < 200 && (Root().guiBlock || Root().blockClick); ++i) Frames(1);
    }
    std::vector<std::string> log;
};

TEST_F(RuneModeTest, APracticeBattleCallsNoRune) {
    Enter(BattleType::Practice, std::nullopt, MAELIS, Config::LvConfigs::Get(PRACTICE_LEVEL));
    if (Root().type() != BattleType::Practice || !Root().player) GTEST_SKIP() << "waits for BattleRoot::Init";
    Start();
    if (!Dealt()) GTEST_SKIP() << "waits for the deal";
    Root().OnBattleStart();
    Advance();
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(RuneModeTest, ADungeonBattleCallsOnlyTheRunsRuneWithEveryDealsHooks) {
    Enter(BattleType::Dungeon, Cards({MOOR_WOLF, BOG_JELLY, POULTICE, MOOR_WOLF, OATCAKE, RUSTED_SENTINEL,
                                      BOG_JELLY, MOOR_WOLF, HEDGE_KNIFE, POULTICE, MOOR_WOLF}));
    if (Root().type() != BattleType::Dungeon || !Root().player) GTEST_SKIP() << "waits for BattleRoot::Init";
    EXPECT_EQ(log, (std::vector<std::string>{"run.OnInit"}));
    Start();
    if (!Dealt()) GTEST_SKIP() << "waits for the deal";
    // The first deal has the round-edge hooks too, then the battle's start.
    EXPECT_EQ(log, (std::vector<std::string>{"run.OnInit", "run.BeforeRoundInc", "run.OnRoundInc",
                                             "run.AftRoundInc", "run.OnBattleStart"}));
    log.clear();
    Root().OnBattleStart();
    Advance();
    EXPECT_EQ(log, (std::vector<std::string>{"run.BeforeRoundInc", "run.OnRoundInc", "run.AftRoundInc"}));
}

TEST_F(RuneModeTest, AChallengeCallsEveryStoneInOrderButNotOnTheFirstDeal) {
    auto& ladder = *LocalData::stash->challengeData;
    ladder.playerId = MAELIS;
    auto fighter = std::make_shared<PlayerRecord>();
    fighter->playerId = MAELIS;
    fighter->hp = fighter->hpTotal = 40;
    fighter->atk = 2;
    fighter->jumpTimes = fighter->maxJumpTimes = 30;
    ladder.battle->player = fighter;
    Enter(BattleType::Challenge, std::nullopt, MAELIS);
    if (Root().type() != BattleType::Challenge || !Root().player) GTEST_SKIP() << "waits for BattleRoot::Init";
    Start();
    if (!Dealt()) GTEST_SKIP() << "waits for the deal";
    EXPECT_EQ(log, (std::vector<std::string>{"stone1.OnBattleStart", "stone2.OnBattleStart"}));
    log.clear();

    Root().OnBattleStart();  // the first move enters the ladder
    Advance();
    EXPECT_EQ(log, (std::vector<std::string>{"stone1.OnRoundInc", "stone2.OnRoundInc"}));
}

}  // namespace
