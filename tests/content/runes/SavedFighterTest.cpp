// The bonuses the rune stones put on the challenge ladder's saved fighter when
// they are switched on or off and upgraded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/runes/RuneTestUtil.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"

namespace {

class SavedFighter : public ::testing::Test {
protected:
    void SetUp() override {
        LocalData::Load();
        fighter = std::make_shared<PlayerRecord>();
        fighter->hp = fighter->hpTotal = 40;
        fighter->atk = 2;
        fighter->def = 1;
        fighter->crit = 0.1f;
        fighter->jumpTimes = fighter->maxJumpTimes = 100;
        Stash().challengeData->battle->player = fighter;
        Stash().money->crystal = 1'000'000;
    }
    static StashSave& Stash() { return *LocalData::stash; }
    // A new stone, switched on at once, then raised to the level.
    static std::shared_ptr<RuneStone> Stone(int cid, int level) {
        auto stone = Stash().AddStone(cid, 100);
        while (stone->lv < level) stone->Upgrade();
        return stone;
    }
    PlayerRecordPtr fighter;
};

struct Bonus {
    int cid;
    std::function<float(const PlayerRecord&)> read;
    float atLevel2;
};

TEST_F(SavedFighter, SwitchingAStoneOnAndOffAgainLeavesTheFighterAsItWas) {
    const Bonus bonuses[] = {
        {1, [](const PlayerRecord& f) { return static_cast<float>(f.atk); }, 3},
        {2, [](const PlayerRecord& f) { return static_cast<float>(f.def); }, 3},
        {3, [](const PlayerRecord& f) { return static_cast<float>(f.hpTotal); }, 15},
        {4, [](const PlayerRecord& f) { return f.crit; }, 0.09f},
        {7, [](const PlayerRecord& f) { return static_cast<float>(f.maxJumpTimes); }, 30},
    };
    for (const Bonus& b : bonuses) {
        SCOPED_TRACE(b.cid);
        const float before = b.read(*fighter);
        auto stone = Stone(b.cid, 2);
        EXPECT_FLOAT_EQ(b.read(*fighter), before + b.atLevel2);
        stone->ReActive();
        EXPECT_FLOAT_EQ(b.read(*fighter), before);
        stone->ReActive();
        EXPECT_FLOAT_EQ(b.read(*fighter), before + b.atLevel2);
        stone->ReActive();
    }
    EXPECT_EQ(fighter->hp, 40);
    EXPECT_EQ(fighter->jumpTimes, 100);
}

TEST_F(SavedFighter, TakingTheHeartStoneOffClampsTheHitPoints) {
    auto stone = Stone(3, 4);  // 40 + 25
    fighter->hpTotal = 40, fighter->hp = 30;
    stone->ReActive();
    EXPECT_EQ(fighter->hpTotal, 15);
    EXPECT_EQ(fighter->hp, 15);
}

// Upgrading moves the maximum by the difference: a fighter at full keeps every
// hit point and stamina point (off-then-on would first clamp to the lower maximum).
TEST_F(SavedFighter, AnUpgradeNeverCostsHitPointsOrStamina) {
    auto heart = Stone(3, 0);
    auto stride = Stone(7, 0);
    fighter->hp = fighter->hpTotal;  // 45
    fighter->jumpTimes = fighter->maxJumpTimes;  // 110
    heart->Upgrade();
    stride->Upgrade();
    EXPECT_EQ(fighter->hpTotal, 50);
    EXPECT_EQ(fighter->hp, 45);
    EXPECT_EQ(fighter->maxJumpTimes, 120);
    EXPECT_EQ(fighter->jumpTimes, 110);
    // The battle instances follow the stone's level.
    ASSERT_EQ(Stash().runes.size(), 2u);
    for (auto& rune : Stash().runes) EXPECT_EQ(runetest::ValuesOf(*rune).ints.at("lv"), 1) << rune->ClassName();
}

TEST_F(SavedFighter, WithoutASavedFighterTheStonesChangeNothing) {
    Stash().challengeData->battle->player = nullptr;
    for (int cid : {1, 2, 3, 4, 7}) {
        auto stone = Stone(cid, 1);
        stone->ReActive();
        stone->ReActive();
    }
    // No saved battle at all.
    Stash().challengeData->battle = nullptr;
    for (int cid : {1, 3, 12}) {
        auto stone = Stash().GetStone(cid) ? Stash().GetStone(cid) : Stone(cid, 0);
        stone->Upgrade();
        stone->ReActive();
    }
    EXPECT_EQ(fighter->atk, 2);
    EXPECT_EQ(fighter->hpTotal, 40);
}

}  // namespace
