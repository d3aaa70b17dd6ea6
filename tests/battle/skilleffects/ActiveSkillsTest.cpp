// The active skills used from their buttons in a started battle: the ice
// barrage's drops and summed hits per talent set, its ice breaking and
// forming, the freeze's outcomes, the card pick, the dash's charges and its
// redeal (also in a challenge), and every refusal leaving the cost unpaid.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/skilleffects/SkillKit.h"
#include "content/skills/ActiveSkills.h"
#include "foundation/helpers/G.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"

using namespace battletest;
using namespace skilltest;
using dealtest::Replay;

namespace {

class ActiveSkills : public SkillFixture {
protected:
    // Role 0's five skills on five 18-hp monsters.
    void IceBattle(std::vector<int> monsters = {IRON_COLOSSUS, GRAVE_LORD, IRON_COLOSSUS, GRAVE_LORD, IRON_COLOSSUS}) {
        Battle(MAELIS, Cards(monsters));
    }
    // Counts the hits that reach each slot.
    void CountHits() {
        // The slot number comes from the capture, one handler a slot. The cards must already lie
        // on the board when this is called.
        for (int i = 0; i < BattleRoot::SLOTS; ++i)
            Slot(i).onCardHitted.Add([this, i](Card*, CardType, bool, bool) { ++hitsOn[i]; });
    }
    // Holds an entry only for slots that were hit; reading another slot through [] gives 0, which
    // the checks rely on.
    std::map<int, int> hitsOn;
};

// --- skill001 ---

struct BarrageCase {
    const char* name;
    std::vector<const char*> talents;
    bool wand;
    // Both ends are included in these ranges. Ram leaves out its upper bound, so the test adds 1
    // to each maximum before drawing.
    int minDrops, maxDrops, dropLo, dropHi;  // drops and the damage range of one drop
};

class Barrage : public ActiveSkills, public ::testing::WithParamInterface<BarrageCase> {};

// Works out the result beforehand by replaying the skill's draws from the current counter: the
// number of drops, then a slot for each drop, then a damage for each. The order has to match the
// skill's own, and nothing may draw between reading the counter and Use.
TEST_P(Barrage, DropsOnLiveMonstersAndHitsEachCardOnceWithTheSum) {
    const BarrageCase& c = GetParam();
    for (const char* t : c.talents) GiveTalents({t});
    IceBattle();
    if (c.wand) Fighter().weaponId = BIRCH_WAND;
    CountHits();
    const int counter = GameContext::ramSeed;
    Replay r(counter);
    const int lo = c.minDrops, hi = c.maxDrops + 1;
    // The plain barrage draws too: Ram(3, 4) can only give 3 but takes its place in the sequence,
    // and leaving it out would shift the draws after it.
    int drops = r.Ram(lo, hi);
    std::vector<int> slots = LiveSlots();
    std::vector<int> on;
    // Slots are drawn with repetition, so several drops can land on one card; their damage is
    // added up in the map below.
    for (int i = 0; i < drops; ++i) on.push_back(slots[static_cast<size_t>(r.Ram(0, static_cast<int>(slots.size())))]);
    std::map<int, int> sum;
    for (int i = 0; i < drops; ++i) {
        int d = r.Ram(c.dropLo, c.dropHi + 1);
        sum[on[static_cast<size_t>(i)]] += d;
    }

    const int crystal = Fighter().crystal();
    Use(0);
    ASSERT_TRUE(Settle()) << "the barrage lets go of the input";
    EXPECT_EQ(Fighter().crystal(), crystal - Button(0).Cost());
    EXPECT_EQ(Root().skillBinder.activeTimes, 1);
    for (int s = 0; s < BattleRoot::SLOTS; ++s) {
        // Three plain drops of 5 on one card leave 18 - 15 = 3 hp, while two heavy ones of 10
        // would pass 18 and stop at 0. Slots without a drop keep 18.
        int want = sum.count(s) ? std::max(0, 18 - sum[s]) : 18;
        EXPECT_EQ(Slot(s).hp, want) << "slot " << s;
        EXPECT_EQ(hitsOn[s], sum.count(s) ? 1 : 0) << "one hit with the sum, slot " << s;
    }
}

// The last two rows differ only in the wand: "skill005_2" lifts the lowest damage from 1 to 3
// while a wand is held and does nothing without one. The names become part of the test names, so
// they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Talents, Barrage,
    ::testing::Values(BarrageCase{"Plain", {}, false, 3, 3, 1, 5},
                      BarrageCase{"HeavyHail", {"skill001_2"}, false, 3, 3, 1, 10},
                      BarrageCase{"WildStorm", {"skill001_5"}, false, 1, 5, 1, 5},
                      BarrageCase{"ChannelledWithWand", {"skill005_2"}, true, 3, 3, 3, 5},
                      BarrageCase{"ChannelledWithoutWand", {"skill005_2"}, false, 3, 3, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// One frozen 18-hp monster: three shards, each drawing whether the ice breaks
// (unless "skill001_3"), then its damage.
TEST_F(ActiveSkills, AFrozenMonsterThawsWhenAShardBreaksItsIceUnlessTheIceLasts) {
    struct Case {
        bool lasting;
        bool breaks;
    };
    for (Case k : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "lasting " << k.lasting << ", breaks " << k.breaks);
        NextCase();
        if (k.lasting) GiveTalents({"skill001_3"});
        IceBattle({IRON_COLOSSUS});
        Slot(0).AddState(CardState::Frozen);
        // Looks for a counter whose coming draws give the wanted outcome. With a single monster
        // the three slot draws can only give 0, yet they are replayed to reach the shard rolls.
        int counter = dealtest::FindCounter([&](Replay& r) {
            r.Ram(3, 4);
            for (int i = 0; i < 3; ++i) r.Ram(0, 1);
            bool broke = false;
            for (int i = 0; i < 3; ++i) {
                // The roll is drawn for each shard, also after an earlier one has broken the ice.
                // Lasting ice skips it, so there each shard takes one draw instead of two.
                if (!k.lasting) broke |= r.Ram(0, 10000) <= 5000;
                r.Ram(1, 6);
            }
            return broke == k.breaks;
        });
        Seed(counter);
        Use(0);
        ASSERT_TRUE(Settle());
        // Three shards deal at most 15 of the 18 hp, so the monster is sure to stand and the state
        // read next is that of a living card.
        EXPECT_GT(Slot(0).hp, 0);
        EXPECT_EQ(Slot(0).states.contains(CardState::Frozen), !k.breaks);
    }
}

// "skill001_1": the summed hit of a card crits when (the fighter's crit + 0.1)
// x 10000 reaches a draw from 0 to 9999; without the talent nothing is drawn.
TEST_F(ActiveSkills, KeenFrostLetsTheSummedHitCrit) {
    for (bool crits : {true, false}) {
        SCOPED_TRACE(crits);
        NextCase();
        GiveTalents({"skill001_1"});
        IceBattle({IRON_COLOSSUS});
        // With a crit of 0 this comes to about 1000, so roughly one draw in ten would crit. It
        // needs the fighter, hence its place after the battle has begun.
        const float need = (Fighter().GetCrit(AttrType::All) + 0.1f) * 10000.f;
        int sum = 0;
        int counter = dealtest::FindCounter([&](Replay& r) {
            r.Ram(3, 4);
            for (int i = 0; i < 3; ++i) r.Ram(0, 1);
            // The predicate runs once for each counter tried, so the sum starts over each time;
            // the accepted run leaves its own sum for the check below.
            sum = 0;
            for (int i = 0; i < 3; ++i) sum += r.Ram(1, 6);
            // One crit draw after the three damage draws: the sum crits as a whole, not shard by
            // shard. A sum of 4 leaves 14 hp without a crit and 10 with one.
            return (need >= static_cast<float>(r.Ram(0, 10000))) == crits;
        });
        Seed(counter);
        Use(0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Slot(0).hp, std::max(0, 18 - (crits ? 2 : 1) * sum));
    }
}

// "skill001_4": a shard on an unfrozen card freezes it (1000 in 9999), the
// state given after the final hits; a card its final hit kills is not frozen.
TEST_F(ActiveSkills, BitingColdFreezesAfterTheHitsAndNeverADeadCard) {
    // The colossus with 18 hp outlasts the highest sum of 15. For the jelly the search takes only
    // counters whose sum reaches its hp, so it dies of the hit that would have frozen it.
    for (int monster : {IRON_COLOSSUS, BOG_JELLY}) {
        SCOPED_TRACE(monster);
        NextCase();
        GiveTalents({"skill001_4"});
        IceBattle({monster});
        const int hp = Slot(0).hp;
        int counter = dealtest::FindCounter([&](Replay& r) {
            r.Ram(3, 4);
            for (int i = 0; i < 3; ++i) r.Ram(0, 1);
            if (r.Ram(1, 10000) > 1000) return false;  // the first shard freezes
            int sum = r.Ram(1, 6);
            for (int i = 1; i < 3; ++i) {
                // Once the first shard has marked the card as freezing, the later ones draw the
                // breaking roll instead of the freezing one, although the state itself is given
                // only after the hits.
                if (r.Ram(0, 10000) <= 5000) return false;  // no later shard breaks it
                sum += r.Ram(1, 6);
            }
            return monster == BOG_JELLY ? sum >= hp : sum < hp;
        });
        Seed(counter);
        Use(0);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Slot(0).states.contains(CardState::Frozen), monster == IRON_COLOSSUS);
        EXPECT_EQ(Slot(0).hp > 0, monster == IRON_COLOSSUS);
    }
}

TEST_F(ActiveSkills, ADropWhoseEffectCannotBeMadeStillLands) {
    IceBattle();
    // Done after the battle has begun, so that it is the drops' effects that cannot be made. A
    // drop waiting for its effect would keep the input held and Settle would fail.
    engine::Templates::Reset();  // no effect template is left to make
    Use(0);
    EXPECT_TRUE(Settle()) << "the input is not held for good";
}

// --- skill002 ---

// Targets after the sure one resist with a draw above 5000 (0 .. 9999).
int FreezeCounter(int targets, bool allResist) {
    return dealtest::FindCounter([&](Replay& r) {
        r.Ram(0, targets);
        // The comparison with allResist serves both wishes: true rejects a roll of 5000 or less,
        // false rejects one above it. With a single target the loop does not run.
        for (int i = 1; i < targets; ++i)
            if ((r.Ram(0, 10000) > 5000) != allResist) return false;
        return true;
    });
}

TEST_F(ActiveSkills, FreezeTakesOneSurelyAndTheRestByChance) {
    struct Case {
        const char* name;
        std::vector<int> monsters;
        std::vector<const char*> talents;
        bool allResist;
        int frozen, crystalBack, hurt;
    };
    // The first row carries the refund talent but leaves nobody to resist, so nothing comes back;
    // in the second, four resisters at 5 each return 20.
    const std::vector<Case> cases = {
        {"one monster: frozen, nothing back", {IRON_COLOSSUS}, {"skill002_3"}, false, 1, 0, 0},
        {"four resist: 5 back each", {IRON_COLOSSUS, GRAVE_LORD, IRON_COLOSSUS, GRAVE_LORD, IRON_COLOSSUS},
         {"skill002_3"}, true, 1, 20, 0},
        {"none resist", {IRON_COLOSSUS, GRAVE_LORD, IRON_COLOSSUS}, {}, false, 3, 0, 0},
        {"shattering lock hits the frozen", {IRON_COLOSSUS, GRAVE_LORD}, {"skill002_4"}, false, 2, 0, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NextCase();
        for (const char* t : k.talents) GiveTalents({t});
        IceBattle(k.monsters);
        Seed(FreezeCounter(static_cast<int>(k.monsters.size()), k.allResist));
        // Filled up so that the cost can be paid and the amount left after it is known beforehand.
        Fighter().crystal(Fighter().crystalTotal);
        const int paid = Fighter().crystalTotal - Button(1).Cost();
        Use(1);
        ASSERT_TRUE(Settle());
        int frozen = 0;
        for (int s : LiveSlots()) {
            bool f = Slot(s).states.contains(CardState::Frozen);
            frozen += f;
            // The extra hit of 5 reaches frozen cards only, which leaves 13 of 18 hp.
            EXPECT_EQ(Slot(s).hp, f ? 18 - k.hurt : 18) << "slot " << s;
        }
        EXPECT_EQ(frozen, k.frozen);
        EXPECT_EQ(Fighter().crystal(), paid + k.crystalBack);
        EXPECT_EQ(Root().skillBinder.activeTimes, 1);
    }
}

// --- skill030 ---

TEST_F(ActiveSkills, APickShowsTheMarksAndHoldsTheInputUntilACardIsTapped) {
    Battle(2, Cards({MOOR_WOLF, POULTICE, BOG_JELLY}));
    Card& picked = Slot(1);
    const int hp = picked.hp;
    Use(0);
    Frames(3);
    EXPECT_TRUE(Root().guiBlock) << "the pick holds the input";
    for (int s : LiveSlots()) EXPECT_TRUE(Slot(s).waitForPickArrow->ActiveSelf()) << "slot " << s;

    // The tap point is taken from the card's screen rectangle, so the layout has to be up to date
    // before it is read.
    engine::Layout::SyncAll();
    engine::EventSystem::Tap(engine::Layout::ScreenRect(picked.Owner()->GetComponent<engine::UiRect>()).Center());
    ASSERT_TRUE(Settle()) << "the tap on a card in pick mode ends the pick";
    for (int s : LiveSlots()) EXPECT_FALSE(Slot(s).waitForPickArrow->ActiveSelf()) << "slot " << s;
    EXPECT_EQ(picked.hp, hp) << "the pick changes nothing on the card";
    EXPECT_NE(picked.cardType, CardType::Used);
}

// --- skill031 ---

TEST_F(ActiveSkills, TheDashGainsAChargeEachCountedRoundUpToThree) {
    Battle(2, Cards({MOOR_WOLF, BOG_JELLY}));
    auto* dash = SkillOn<Skills::skill031>(1);
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->round, 0);
    // The fourth event repeats 3: at the cap a round adds nothing.
    for (int want : {1, 2, 3, 3}) {
        Root().onRoundInc.Invoke();
        EXPECT_EQ(dash->round, want);
    }
    Root().skillBinder.Dispose();
    Root().onRoundInc.Invoke();
    EXPECT_EQ(dash->round, 3) << "a disposed dash has left the round event";
}

TEST_F(ActiveSkills, TheDashRedealsTheBoardAndSpendsACharge) {
    // Eight cards for five slots leave three in the pool, so the redeal has cards to mix with
    // those put back.
    Battle(2, Cards({MOOR_WOLF, BOG_JELLY, RUSTED_SENTINEL, MOOR_WOLF, BOG_JELLY, POULTICE, OATCAKE, HEDGE_KNIFE}));
    auto* dash = SkillOn<Skills::skill031>(1);
    dash->round = 2;
    const size_t pool = BattleTestAccess::Pool(Root()).size();
    testsupport::LogCapture log;
    Use(1);
    ASSERT_TRUE(Settle());
    // The line tells the charges as they stood before the use; the check after it finds 1 left.
    EXPECT_TRUE(log.Has("剩余回合：2"));
    EXPECT_EQ(dash->round, 1);
    EXPECT_EQ(LiveSlots().size(), 5u) << "five cards dealt again";
    EXPECT_EQ(BattleTestAccess::Pool(Root()).size(), pool) << "the five went back before the deal took five";
}

TEST_F(ActiveSkills, InAChallengeTheDashRedealsOnlyTheLayersUnspentCards) {
    ChallengeData& ladder = *LocalData::stash->challengeData;
    ladder.playerId = 2;
    auto fighter = std::make_shared<PlayerRecord>();
    fighter->playerId = 2;
    fighter->hp = fighter->hpTotal = 35;
    fighter->atk = 3;
    fighter->crystalTotal = 50;
    fighter->jumpTimes = fighter->maxJumpTimes = 100;
    // The saved battle must hold this fighter before Enter, which starts the challenge from the
    // record.
    ladder.battle->player = fighter;
    Enter(BattleType::Challenge, std::nullopt, 2);
    Root().mFeatSwitch = false;
    Start();
    auto* dash = SkillOn<Skills::skill031>(1);
    dash->round = 1;
    Fighter().crystal(Fighter().crystalTotal);
    // Spend two cards as a kill and a use would.
    std::vector<int> live = LiveSlots();
    // Two cards are spent below, so at least three are needed for one to be left to compare.
    ASSERT_GE(live.size(), 3u);
    std::vector<int> keptIds;
    for (size_t i = 0; i < live.size(); ++i) {
        Card& c = Slot(live[i]);
        if (i < 2) {
            c.hp = 0;
            c.cardType = CardType::Used;
        } else {
            keptIds.push_back(c.cardId);
        }
    }
    Use(1);
    ASSERT_TRUE(Settle());
    std::vector<int> dealt;
    for (int s : LiveSlots()) dealt.push_back(Slot(s).cardId);
    // The lists are compared in order, so the unspent cards must also come back in the sequence
    // they lay in, not merely as the same set.
    EXPECT_EQ(dealt, keptIds) << "what was spent does not come back";
}

// --- Refusals ---

TEST_F(ActiveSkills, ARefusedUseLeavesTheResourceAndTheCountsAsTheyWere) {
    struct Case {
        const char* name;
        int role, btn;
        std::vector<int> cards;
        bool lockInput;
    };
    // Each row lacks one thing the skill needs. The poultice fills a slot without being a monster,
    // and the dash row needs no preparation because a dash begins with 0 charges.
    const std::vector<Case> cases = {
        {"barrage without a live monster", MAELIS, 0, {POULTICE}, false},
        {"freeze without a live monster", MAELIS, 1, {POULTICE}, false},
        {"barrage while the input is locked", MAELIS, 0, {MOOR_WOLF}, true},
        {"pick without an unspent card", 2, 0, {}, false},
        {"dash without a charge", 2, 1, {MOOR_WOLF}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NextCase();
        Battle(k.role, Cards(k.cards));
        // An empty list here means a board with nothing left to pick, so whatever lies there is
        // spent first.
        if (k.cards.empty()) dealtest::SpendAll(Root());
        if (k.lockInput) Root().guiBlock.Hold();
        const int crystal = Fighter().crystal();
        Use(k.btn);
        Frames(2);
        EXPECT_EQ(Fighter().crystal(), crystal);
        EXPECT_EQ(Root().skillBinder.activeTimes, 0);
        // The hold taken above is given back, or the next case would be refused for the lock and
        // not for its own reason.
        if (k.lockInput) Root().guiBlock.Release();
    }
}

}  // namespace
