// The weekly map's handicaps: the weapon's extra wear at the bounds of its
// draw, the lowered attack and stamina, the chill each round once the battle
// has started, and the dungeon set-up adding the week's map debuff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectKit.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

using effecttest::Make;
using effecttest::Made;

// The effects are mostly made outside the buff list and driven by hand: a test calls their hooks
// or invokes a slot's event, then reads the fighter. What is left of a weapon's durability is read
// from atkAddRound.
class MapEffects : public effecttest::EffectFixture {
protected:
    // A weapon put on with the given durability.
    void Arm(int durability) {
        Card& card = PutItem(4, battletest::HEDGE_KNIFE);
        // Set before the weapon is put on, because the fighter takes the durability over from the
        // card at that moment.
        card.cardData->dur = durability;
        Fighter().UseWeapon(&card);
        ASSERT_EQ(Fighter().atkAddRound, durability);
    }
};

TEST_F(MapEffects, TheGrittyWindWearsTheWeaponOnDrawsUpToATenthOnlyForMonsterCards) {
    struct Case {
        const char* name;
        int draw;  // 0: no draw may be made
        CardType kind;
        bool armed, dodged;
        int durabilityAfter;  // of 4
    };
    // The bound lies between 1000 and 1001: the first takes the durability from 4 to 3, the second
    // leaves it at 4. A dodged hit wears the weapon just the same, while the other card kinds and
    // bare hands must not even use up a draw.
    const std::vector<Case> cases = {
        {"the first draw", 1, CardType::魔物, true, false, 3},
        {"the last draw that wears", 1000, CardType::魔物, true, false, 3},
        {"the first draw that does not", 1001, CardType::魔物, true, false, 4},
        {"the last draw", 9999, CardType::魔物, true, false, 4},
        {"a dodged hit counts", 1000, CardType::魔物, true, true, 3},
        {"a trap card", 0, CardType::陷阱, true, false, 4},
        {"an item card", 0, CardType::道具, true, false, 4},
        {"no weapon", 0, CardType::魔物, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFighter();
        if (c.armed) Arm(4);
        Made m = Make("mapeffect_1");
        m.logic->OnCreate(*m.buff);
        // Where no draw may be made the counter's value does not matter. It only has to be found
        // unchanged afterwards, since a draw would move it on.
        const int counter = c.draw ? testsupport::CounterFor({{1, 10000, c.draw}}) : 77;
        Seed(counter);
        Card& card = Slot(2);
        // The event is invoked directly instead of playing a card, so no fight changes the weapon
        // and the difference comes from the handler alone.
        card.onActiveUsed.Invoke(&card, c.kind, c.dodged, false);
        EXPECT_EQ(Fighter().atkAddRound, c.durabilityAfter);
        if (!c.draw) {
            EXPECT_EQ(GameContext::ramSeed, counter) << "no draw";
        }
        // Takes the handler off before the next case; one left behind would answer the next event
        // too and use a draw of its own.
        m.logic->OnRemove(*m.buff);
    }
}

TEST_F(MapEffects, TheGrittyWindBreaksAWeaponOfOneDurabilityAndStopsWithItsBuff) {
    Arm(1);
    Made m = Make("mapeffect_1");
    m.logic->OnCreate(*m.buff);
    // The lowest draw is sure to wear the weapon, so its durability goes from 1 to 0 and it
    // breaks.
    Seed(testsupport::CounterFor({{1, 10000, 1}}));
    testsupport::LogCapture log;
    Slot(0).onActiveUsed.Invoke(&Slot(0), CardType::魔物, false, false);
    EXPECT_EQ(Fighter().weaponId, 0);
    EXPECT_TRUE(log.Has("notice BattleScene_1:"));

    // A new weapon is put on while the effect still lives. After the removal the same wearing draw
    // is seeded again, so a durability still at 4 shows that the handler is gone and not that the
    // draw missed.
    Arm(4);
    m.logic->OnRemove(*m.buff);
    for (int i = 0; i < BattleRoot::SLOTS; ++i) EXPECT_TRUE(Slot(i).onActiveUsed.Empty()) << i;
    Seed(testsupport::CounterFor({{1, 10000, 1}}));
    Slot(0).onActiveUsed.Invoke(&Slot(0), CardType::魔物, false, false);
    EXPECT_EQ(Fighter().atkAddRound, 4);
}

TEST_F(MapEffects, TheHeavyAirLowersTheBaseAttackForTheBattle) {
    Player& p = Fighter();
    p.atk = 5;
    Made m = Make("mapeffect_2");
    m.logic->OnCreate(*m.buff);
    EXPECT_EQ(p.atk, 4);
    // Neither a use nor the end may change the attack again: the 1 is taken once, at creation, and
    // is not given back.
    m.logic->OnUse(*m.buff);
    m.logic->OnRemove(*m.buff);
    EXPECT_EQ(p.atk, 4);
}

// The cut is 20. From 50 the maximum falls to 30, and a stamina of 30 or 10 still fits and stays.
// From 20 it falls to 0 and pulls the stamina down with it.
TEST_F(MapEffects, TheSuckingMireLowersTheMaximumStaminaAndHoldsTheStaminaWithinIt) {
    struct Case {
        int stamina, max, staminaAfter, maxAfter;
    };
    // The last: a maximum below the cut gives 0 and 0, never a negative stamina.
    const std::vector<Case> cases = {{30, 50, 30, 30}, {10, 50, 10, 30}, {20, 20, 0, 0}, {5, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " of " + std::to_string(c.max));
        Player& p = NewFighter();
        p.jumpTimes = c.stamina;
        p.maxJumpTimes = c.max;
        Made m = Make("mapeffect_3");
        m.logic->OnCreate(*m.buff);
        EXPECT_EQ(p.jumpTimes, c.staminaAfter);
        EXPECT_EQ(p.maxJumpTimes, c.maxAfter);
    }
}

TEST_F(MapEffects, TheCreepingChillCostsAHitPointARoundOnceTheBattleHasStarted) {
    Player& p = Fighter();
    p.hp = 3;
    p.healExt = 0.5f;  // the bonus rounding keeps the loss at 1
    Made m = Make("mapeffect_4", 3);

    Root().started = false;
    m.logic->OnUse(*m.buff);
    EXPECT_EQ(p.hp, 3) << "nothing before the first move";

    Root().started = true;
    // The use before the start cost nothing, so three uses from here take hp from 3 over 2 and 1
    // to 0, and the last one kills the fighter.
    m.logic->OnUse(*m.buff);
    EXPECT_EQ(p.hp, 2);
    m.logic->OnUse(*m.buff);
    m.logic->OnUse(*m.buff);
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(p.state, PlayerState::Killed);
}

TEST_F(MapEffects, TheCreepingChillCountsOnlyStartedRoundsAndSparesTheInvincible) {
    Player& p = Fighter();
    p.hp = 10;
    Made m = Make("mapeffect_4", 3);
    Root().started = false;
    m.logic->OnUse(*m.buff);
    // A use before the start takes no round either, so the debuff keeps its full length for the
    // battle proper.
    EXPECT_EQ(m.buff->round, 3);

    Root().started = true;
    Mgr().invincible(1);
    m.logic->OnUse(*m.buff);
    EXPECT_EQ(p.hp, 10) << "no loss while invincible";
    EXPECT_EQ(m.buff->round, 2) << "the round still counts";
}

// These tests go through the battle's own set-up instead of making the effect by hand, so they
// check that the week's map leads to the right buff in the list.
class MapDebuffSetup : public effecttest::EffectFixture {
protected:
    // A battle of the mode on the week's map; false when the set-up made no fighter.
    bool EnterOn(BattleType type, const std::string& mapId) {
        // A reference, so that a controller made here is stored in the cache, where the set-up can
        // find it.
        auto& ctl = LocalData::cache->mapCtrler;
        if (!ctl) ctl = std::make_shared<CacheSave::MapCtrler>();
        ctl->mapId = mapId;
        // Emptied first, so that a fighter found after Enter was made by this set-up and is not
        // left from the battle before.
        Root().player = nullptr;
        Enter(type, Cards({battletest::BOG_JELLY, battletest::POULTICE}));
        return Root().player != nullptr;
    }
    bool AnyMapEffect() const {
        // A buff may have no identifier; such a one counts as no map effect.
        for (const Buffs::BuffPtr& b : Root().buffs)
            if (b && b->id.value_or("").starts_with("mapeffect_")) return true;
        return false;
    }
};

TEST_F(MapDebuffSetup, ADungeonBattleGetsTheWeeksMapDebuffAndNoOtherModeDoes) {
    ASSERT_TRUE(EnterOn(BattleType::Dungeon, "map_crags"));
    EXPECT_TRUE(Mgr().Contains("mapeffect_1"));

    ASSERT_TRUE(EnterOn(BattleType::Dungeon, "map_heath"));
    EXPECT_TRUE(Mgr().Contains("mapeffect_2"));
    EXPECT_FALSE(Mgr().Contains("mapeffect_1")) << "the last battle's debuff ended with it";

    // The map is the one that gave mapeffect_1 above, so only the mode can explain the missing
    // debuff.
    for (BattleType type : {BattleType::Practice, BattleType::Challenge}) {
        ASSERT_TRUE(EnterOn(type, "map_crags"));
        EXPECT_FALSE(AnyMapEffect()) << static_cast<int>(type);
    }

    // A map whose row sets nothing but its identifier: a dungeon battle on it must start without a
    // debuff.
    tabledb::Row& calm = ftest::AddRow(tabledb::Database::Default(), "地图表", "Calm");
    calm.Set<std::string>("ID", "map_calm");
    ASSERT_TRUE(EnterOn(BattleType::Dungeon, "map_calm"));
    EXPECT_FALSE(AnyMapEffect());
}

}  // namespace
