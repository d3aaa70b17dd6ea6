// The effects that join the fighter's and the battle's events: equipment and
// heal bonuses, and the random invincibility. Their handlers leave the event
// whichever way the buff ends (removal, a silent end, a cleared battle) and
// never touch a fighter of an earlier battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectKit.h"
#include "battle/control/BattleRoot.h"
#include "content/buffs/BonusBuffs.h"
#include "content/buffs/InvincibleChance.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

using effecttest::Make;
using effecttest::Made;

// The tests here use two kinds of buff. Make gives an effect outside the buff list, so the test
// itself calls OnCreate and OnRemove, while Add goes through the manager and its list. The event
// handlers are then checked by counting them or by invoking the event and reading the fighter.
class EventEffects : public effecttest::EffectFixture {};

TEST_F(EventEffects, EquipmentBonusesGoToTheNextWeaponOrShieldPutOn) {
    struct Case {
        const char* id;
        int item;
        int atkAdd, atkAddRound, defAdd, defAddRound;  // over the bare item
    };
    const std::vector<Case> cases = {
        {"buff10021", battletest::HEDGE_KNIFE, 2, 0, 0, 0},
        {"buff10023", battletest::HEDGE_KNIFE, 0, 1, 0, 0},
        {"buff10022", battletest::WICKER_BUCKLER, 0, 0, 2, 0},
        {"buff10024", battletest::WICKER_BUCKLER, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Measures the item with no effect at work, on a new fighter, so that the expectations
        // below hold only the bonus and stay right when the item's own figures change.
        auto equip = [&] {
            Player& p = NewFighter();
            Card& card = PutItem(0, c.item);
            if (c.item == battletest::HEDGE_KNIFE) p.UseWeapon(&card);
            else p.UseShield(&card);
            return std::vector<int>{p.atkAdd, p.atkAddRound, p.defAdd, p.defAddRound};
        };
        const std::vector<int> bare = equip();

        // A second new fighter starts from the same state as the measured one. It has to exist
        // before OnCreate, because the handler joins the events of the fighter present at that
        // moment.
        Player& p = NewFighter();
        Made m = Make(c.id);
        m.logic->OnCreate(*m.buff);
        Card& card = PutItem(0, c.item);
        if (c.item == battletest::HEDGE_KNIFE) p.UseWeapon(&card);
        else p.UseShield(&card);
        EXPECT_EQ(p.atkAdd, bare[0] + c.atkAdd);
        EXPECT_EQ(p.atkAddRound, bare[1] + c.atkAddRound);
        EXPECT_EQ(p.defAdd, bare[2] + c.defAdd);
        EXPECT_EQ(p.defAddRound, bare[3] + c.defAddRound);

        m.logic->OnRemove(*m.buff);
        EXPECT_TRUE(p.onWeapon.Empty() && p.onShield.Empty()) << "the handler left with the buff";
    }
}

TEST_F(EventEffects, HealBonusesRaiseOnlyTheirKindOfHeal) {
    struct Case {
        const char* id;
        bool stamina;
        HealType kind;
        int add;
    };
    const std::vector<Case> cases = {
        {"buff10025", false, HealType::Persistent, 5},
        {"buff10026", false, HealType::Moment, 10},
        {"buff10027", true, HealType::Persistent, 10},
        {"buff10028", true, HealType::Persistent, 20},
    };
    for (const Case& c : cases) {
        // Both kinds of heal are tried on each effect, so the kind that does not match shows a
        // bonus of 0. With buff10025 a persistent heal of 3 takes hp from 1 to 1 + 3 + 5 = 9, and
        // a moment heal takes it to 4.
        for (HealType type : {HealType::Persistent, HealType::Moment}) {
            SCOPED_TRACE(std::string(c.id) + (type == HealType::Moment ? " moment" : " persistent"));
            Player& p = NewFighter();
            p.hp = 1;
            p.jumpTimes = 0;
            Made m = Make(c.id);
            m.logic->OnCreate(*m.buff);
            p.Heal(3, false, type);
            // Health and stamina are healed in the same pass, so a bonus that reached the wrong
            // one of the two would show in the checks below.
            p.HealPower(3, type);
            const int bonus = type == c.kind ? c.add : 0;
            EXPECT_EQ(p.hp, 1 + 3 + (c.stamina ? 0 : bonus));
            EXPECT_EQ(p.jumpTimes, 3 + (c.stamina ? bonus : 0));
            m.logic->OnRemove(*m.buff);
            p.Heal(3, false, type);
            // The bonus in this sum is the one gained by the first heal; the second adds its bare
            // 3. For buff10025 and persistent heals that is 9 + 3 = 12, where a handler still
            // joined would give 17.
            EXPECT_EQ(p.hp, 1 + 6 + (c.stamina ? 0 : bonus)) << "no bonus after the end";
        }
    }
}

TEST_F(EventEffects, AHandlerLeavesWithItsEffectEvenWhenTheBuffEndsSilently) {
    Player& p = Fighter();
    {
        Made m = Make("buff10025");
        m.logic->OnCreate(*m.buff);
        EXPECT_EQ(p.onHeal.Count(), 1u);
    }  // a silent end runs no removal hook; the effect goes with its record
    EXPECT_TRUE(p.onHeal.Empty());

    Made chance = Make("buff10032");
    chance.logic->OnCreate(*chance.buff);
    EXPECT_EQ(Root().onRoundInc.Count(), 1u);
    // The assignment first drops the effect's own pointer and then the old record, which holds the
    // other one. Only when both are gone is the effect destroyed and its handler taken off the
    // event.
    chance = Made{};
    EXPECT_TRUE(Root().onRoundInc.Empty());
}

TEST_F(EventEffects, AnEffectOutlivingItsFighterLeavesNothingBehind) {
    Made m = Make("buff10021");
    m.logic->OnCreate(*m.buff);
    NewFighter();  // the next battle's fighter; the first one is gone
    // The effect joined the first fighter's event, so its removal must cope with that fighter
    // being gone and must leave the new one alone. The check asks Fighter() again because a
    // reference taken before NewFighter would point to the old fighter.
    m.logic->OnRemove(*m.buff);
    EXPECT_TRUE(Fighter().onWeapon.Empty());
}

TEST_F(EventEffects, AClearedBattleReleasesEveryHandler) {
    // One buff for each event checked below: weapon, shield, heal, stamina heal, round count and
    // the slots' card use.
    for (const char* id : {"buff10021", "buff10022", "buff10025", "buff10027", "buff10032", "mapeffect_1"})
        ASSERT_NE(Add(id), nullptr) << id;
    Mgr().Clear();
    EXPECT_TRUE(Fighter().onWeapon.Empty());
    EXPECT_TRUE(Fighter().onShield.Empty());
    EXPECT_TRUE(Fighter().onHeal.Empty());
    EXPECT_TRUE(Fighter().onHealPower.Empty());
    EXPECT_TRUE(Root().onRoundInc.Empty());
    for (int i = 0; i < BattleRoot::SLOTS; ++i) EXPECT_TRUE(Slot(i).onActiveUsed.Empty()) << i;
}

// The chance of a round: 2000 of the draws 1 to 9999.
constexpr int LUCKY = 2000;
// The first draw that misses. Together with LUCKY it tests both sides of the bound.
constexpr int UNLUCKY = 2001;

TEST_F(EventEffects, EachCountedRoundDrawsTheInvincibilityAndTellsWhenItChanges) {
    struct Case {
        const char* name;
        int invincibleBefore, violentBefore;
        int draw;
        int invincibleAfter, violentAfter;
        // The loop looks up each notice by itself, so the order within a list is not checked.
        std::vector<const char*> notices, silent;
    };
    // The starting state decides the notices as much as the draw does. A draw of 2000 from 0 gives
    // BattleScene_14, but a lucky draw while already invincible tells nothing. With violence at 2
    // the same 2000 also sets violence to 0 and adds BattleScene_16, while 2001 leaves the 2 as it
    // is.
    const std::vector<Case> cases = {
        {"a lucky round", 0, 0, LUCKY, 1, 0, {"BattleScene_14"}, {"BattleScene_15", "BattleScene_16"}},
        {"a lucky round while invincible", 1, 0, 1, 1, 0, {}, {"BattleScene_14", "BattleScene_15"}},
        {"an unlucky round after a lucky one", 1, 0, UNLUCKY, 0, 0, {"BattleScene_15"}, {"BattleScene_14"}},
        {"an unlucky round", 0, 0, 9999, 0, 0, {}, {"BattleScene_14", "BattleScene_15"}},
        {"a lucky round ends violence", 0, 2, LUCKY, 1, 0, {"BattleScene_16", "BattleScene_14"}, {}},
        {"an unlucky round leaves violence", 0, 2, UNLUCKY, 0, 2, {}, {"BattleScene_16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the buff of the case before, so that a single handler answers the event and uses
        // the one seeded draw.
        Mgr().Clear();
        ASSERT_NE(Add("buff10032"), nullptr);
        Mgr().invincible(c.invincibleBefore);
        Mgr().violent(c.violentBefore);
        Seed(testsupport::CounterFor({{1, 10000, c.draw}}));
        // Opened after the state has been set up, so only notices from the invoked round are
        // looked at.
        testsupport::LogCapture log;
        Root().onRoundInc.Invoke();
        EXPECT_EQ(Mgr().invincible(), c.invincibleAfter);
        EXPECT_EQ(Mgr().violent(), c.violentAfter);
        // The marker buff has to be in the list exactly while the invincibility is above 0.
        EXPECT_EQ(Mgr().Contains(BuffManager::INVINCIBLE_MARKER), c.invincibleAfter > 0);
        for (const char* n : c.notices) EXPECT_TRUE(log.Has(std::string("notice ") + n)) << n;
        for (const char* n : c.silent) EXPECT_FALSE(log.Has(std::string("notice ") + n)) << n;
    }
}

TEST_F(EventEffects, TheInvincibilityEndingMidWalkOfTheRoundPassLeavesTheRestOfThePassWhole) {
    Player& p = Fighter();
    p.hp = 10;
    // The order of adding matters: the chance, the marker and then the heal. When the chance ends
    // in the second pass, the entry taken out lies between it and the heal, which is where a walk
    // by position could skip one.
    Buffs::BuffPtr chance = Add("buff10032", 0, 2);
    ASSERT_NE(chance, nullptr);
    Mgr().invincible(1);  // its marker is listed after it
    ASSERT_NE(Add("buff10000", 4, 3, 3), nullptr);

    PassRound();
    EXPECT_EQ(chance->round, 1);
    // The first pass heals 10 + 4 = 14, and the second brings 18.
    EXPECT_EQ(p.hp, 14);

    // Its last round: the end sets invincibility to 0, which takes the marker
    // out of the list the pass is walking; the heal after it still runs.
    PassRound();
    EXPECT_EQ(Listed("buff10032"), nullptr);
    EXPECT_EQ(Mgr().invincible(), 0);
    EXPECT_FALSE(Mgr().Contains(BuffManager::INVINCIBLE_MARKER));
    EXPECT_EQ(p.hp, 18);
    // The heal is left alone with one of its three rounds to go; the ended chance and the marker
    // are both out of the list.
    ASSERT_EQ(Root().buffs.size(), 1u);
    EXPECT_EQ(Root().buffs[0]->id, "buff10000");

    // Its handler is gone: a lucky draw makes no one invincible.
    EXPECT_TRUE(Root().onRoundInc.Empty());
    // A draw of 1 lies well within the chance, so a handler that had stayed would show itself
    // here.
    Seed(testsupport::CounterFor({{1, 10000, 1}}));
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Mgr().invincible(), 0);
}

}  // namespace
