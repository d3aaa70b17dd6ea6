// Weapons and shields put on, replaced, worn and broken, with the bonuses
// the equipment events raise for the item being put on.
#include <gtest/gtest.h>

#include <typeinfo>

#include "FighterFixture.h"
#include "content/traits/NorWeaponFeat.h"
#include "content/traits/WandFeat.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;

namespace {

// The fighter's values that equipment changes.
struct Stats {
    int atkAdd, defAdd, block, healRound, curse;
    float crit, dodge, accurate;
};

Stats Of(const Player& p) {
    // The values are matched to the fields by position, so this order has to follow the struct's
    // declaration.
    return {p.atkAdd, p.defAdd, p.block, p.healRound, p.curse, p.crit, p.dodge, p.accurate};
}

// Whole values exactly; the chances within float rounding.
void ExpectSame(const Stats& a, const Stats& b) {
    EXPECT_EQ(a.atkAdd, b.atkAdd);
    EXPECT_EQ(a.defAdd, b.defAdd);
    EXPECT_EQ(a.block, b.block);
    EXPECT_EQ(a.healRound, b.healRound);
    EXPECT_EQ(a.curse, b.curse);
    // Adding 0.1f and taking it away again need not restore the same bits, so an exact comparison
    // could fail on a correct result.
    EXPECT_FLOAT_EQ(a.crit, b.crit);
    EXPECT_FLOAT_EQ(a.dodge, b.dodge);
    EXPECT_FLOAT_EQ(a.accurate, b.accurate);
}

class EquipTest : public FighterFixture {
protected:
    // An item card whose record carries every value equipment can add.
    Card& Loaded(int slot, int id) {
        // The values are written into the card's record, so this has to run before the item is put
        // on: that is when the fighter takes them over.
        Card& c = PutItem(slot, id);
        c.cardData->def = 1;
        c.cardData->damage = 2;
        c.cardData->crit = 0.1f;
        c.cardData->dodge = 0.05f;
        c.cardData->accurate = 0.2f;
        c.cardData->block = 1;
        c.cardData->healRound = 2;
        c.cardData->curse = 1;
        return c;
    }
};

TEST_F(EquipTest, AWeaponPutOnAddsItsValuesAndTakesThemAllBackWhenItGoes) {
    Player& p = NewFighter();
    // Taken before the weapon goes on. The role brings chances of its own, so later checks measure
    // against this and not against zero.
    const Stats bare = Of(p);
    Card& w = Loaded(0, HEDGE_KNIFE);
    w.cardData->dur = 4;
    p.UseWeapon(&w);

    EXPECT_EQ(p.weaponId, HEDGE_KNIFE);
    EXPECT_EQ(p.wCd, w.cardData);
    EXPECT_EQ(p.atkAdd, 2);
    EXPECT_EQ(p.defAdd, 1);
    EXPECT_EQ(p.block, 1);
    EXPECT_EQ(p.healRound, 2);
    EXPECT_FLOAT_EQ(p.crit, bare.crit + 0.1f);
    // The first value is the durability left, which wear lowers; the second is the item's full
    // durability.
    EXPECT_EQ(p.atkAddRound, 4);
    EXPECT_EQ(p.atkAddRoundTotal, 4);
    EXPECT_EQ(p.weaponType, MiniCardType::单手武器);
    EXPECT_EQ(p.wPower, 2) << "the one-handed kind's stamina cost";
    // Applied to the dereferenced object, typeid gives the dynamic type, so this tells which trait
    // was installed.
    EXPECT_EQ(typeid(*p.weaponFeat), typeid(NorWeaponFeat));

    testsupport::LogCapture log;
    p.OnWeaponBroke(false);
    // All eight values must be back, which catches one that is added at put-on but forgotten at
    // removal.
    ExpectSame(Of(p), bare);
    EXPECT_EQ(p.weaponId, 0);
    EXPECT_EQ(p.wCd, nullptr);
    EXPECT_EQ(p.wPower, 0);
    EXPECT_EQ(p.atkAddRound, 0);
    EXPECT_EQ(p.weaponType, MiniCardType::单手武器) << "the kind is left as it was";
    EXPECT_EQ(typeid(*p.weaponFeat), typeid(NullWeaponFeat));
    EXPECT_FALSE(log.Has("notice BattleScene_1"));
}

TEST_F(EquipTest, ReplacingAWeaponDropsTheOldOneSilentlyAndTheEventBonusGoesToTheNewOne) {
    Player& p = NewFighter();
    int raised = 0;
    // The subscriber raises the overflow fields on every put-on, and the fighter adds them to the
    // item that is being put on.
    p.onWeapon.Add([&](Card*, Player* pl) {
        ++raised;
        pl->atkAddOverflow += 2;
        pl->atkRoundOverflow += 1;
    });
    Card& first = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&first);
    // The knife's own 2 plus the bonus of 2, and below it durability 4 plus 1.
    ASSERT_EQ(p.atkAdd, 2 + 2);
    ASSERT_EQ(p.atkAddRound, 4 + 1);

    testsupport::LogCapture log;
    Card& second = PutItem(1, BIRCH_WAND);
    p.UseWeapon(&second);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(log.Has("notice BattleScene_1"));
    // The wand's 3 plus one bonus of 2. Had the first bonus stayed on the fighter, or its overflow
    // not been cleared, the sum would be 7.
    EXPECT_EQ(p.atkAdd, 3 + 2) << "the first weapon's bonus went with it";
    EXPECT_EQ(p.atkAddRound, 8 + 1);
    EXPECT_EQ(typeid(*p.weaponFeat), typeid(WandFeat));
}

TEST_F(EquipTest, AWornOutItemIsTakenOffBeforeTheNextSoValuesNeverStack) {
    Player& p = NewFighter();
    Card& w = PutItem(0, HEDGE_KNIFE);
    w.cardData->dur = 0;
    p.UseWeapon(&w);
    // Wear on a weapon with nothing left neither breaks it nor drives the durability below 0.
    p.UseWeaponDur(3);
    ASSERT_EQ(p.weaponId, HEDGE_KNIFE) << "a weapon put on at 0 durability never breaks by wear";
    ASSERT_EQ(p.atkAddRound, 0);
    Card& s = PutItem(1, OAK_SHIELD);
    s.cardData->dur = 1;
    p.UseShield(&s);
    p.defAddRound = 0;  // worn down by a path other than a hit

    Card& w2 = PutItem(2, HEDGE_KNIFE);
    // Both old items are still held with a durability of 0. Whether something must be taken off
    // therefore cannot be judged by durability; a replacement that did so would leave the old
    // knife's 2 in place and reach 4.
    p.UseWeapon(&w2);
    Card& s2 = PutItem(3, WICKER_BUCKLER);
    p.UseShield(&s2);
    EXPECT_EQ(p.atkAdd, 2);
    // Only the buckler's 1 remains; the oak shield's 2 has gone.
    EXPECT_EQ(p.defAdd, 1);
    p.OnWeaponBroke(false);
    p.OnShieldBroke(false);
    EXPECT_EQ(p.atkAdd, 0);
    EXPECT_EQ(p.defAdd, 0);
}

TEST_F(EquipTest, BreakingTakesBackTheBonusAppliedAtPutOnNotTheCurrentOne) {
    Player& p = NewFighter();
    p.onWeapon.Add([](Card*, Player* pl) { pl->atkAddOverflow += 2; });
    p.onShield.Add([](Card*, Player* pl) { pl->defAddOverflow += 3; });
    Card& w = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&w);
    Card& s = PutItem(1, OAK_SHIELD);
    p.UseShield(&s);
    // Each item gives 2 of its own, so the events bring attack to 2 + 2 = 4 and defence to 2 + 3 =
    // 5.
    ASSERT_EQ(p.atkAdd, 4);
    ASSERT_EQ(p.defAdd, 5);

    // Content raises the bonuses again while the items are held.
    p.atkAddOverflow = 7;
    p.defAddOverflow = 9;
    // The removal must use the amount stored when the item went on. Subtracting the current
    // overflow instead would give 4 - 2 - 7 = -5 for attack and 5 - 2 - 9 = -6 for defence.
    p.OnWeaponBroke(true);
    p.OnShieldBroke(true);
    EXPECT_EQ(p.atkAdd, 0);
    EXPECT_EQ(p.defAdd, 0);
    // Breaking also clears the overflow, so the next item does not inherit a bonus raised for this
    // one.
    EXPECT_EQ(p.atkAddOverflow, 0);
    EXPECT_EQ(p.defAddOverflow, 0);
}

TEST_F(EquipTest, ARestoredFighterTakesBackWhatItsEquipmentReceived) {
    Player& p = NewFighter();
    p.onWeapon.Add([](Card*, Player* pl) { pl->atkAddOverflow += 2; });
    Card& w = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&w);
    // The bonus received has to travel in the record. The restored fighter holds 4 attack, and
    // reaches 0 only if it knows of the event's 2 as well as the knife's 2.
    Player restored(*p.ToRecord());
    EXPECT_EQ(typeid(*restored.weaponFeat), typeid(NorWeaponFeat));
    restored.OnWeaponBroke(false);
    EXPECT_EQ(restored.atkAdd, 0);
}

TEST_F(EquipTest, WearBreaksAWeaponWhenTheUseReachesItsDurability) {
    Player& p = NewFighter();
    Card& w = PutItem(0, HEDGE_KNIFE);
    w.cardData->dur = 3;
    p.UseWeapon(&w);
    // Leaves 3 - 2 = 1, so the weapon stays in hand.
    p.UseWeaponDur(2);
    EXPECT_EQ(p.atkAddRound, 1);
    EXPECT_EQ(p.weaponId, HEDGE_KNIFE);

    testsupport::LogCapture log;
    // This use asks for 2 with only 1 left. The weapon breaks, with a notice naming it, and the
    // remainder ends at 0 rather than -1.
    p.UseWeaponDur(2);
    EXPECT_EQ(p.weaponId, 0);
    EXPECT_EQ(p.atkAddRound, 0);
    EXPECT_TRUE(log.Has("notice BattleScene_1"));
    EXPECT_TRUE(log.Has("Hedge Knife"));
}

TEST_F(EquipTest, AShieldWearsOneHitAtATimeAndItsLastHitBreaksIt) {
    Player& p = NewFighter();
    Card& s = PutItem(0, OAK_SHIELD);
    s.cardData->dur = 2;
    p.UseShield(&s);
    EXPECT_EQ(p.defAdd, 2);
    p.UseShieldDur();
    EXPECT_EQ(p.defAddRound, 1);

    testsupport::LogCapture log;
    p.UseShieldDur();
    EXPECT_EQ(p.shieldId, 0);
    EXPECT_EQ(p.defAdd, 0);
    // Unlike the armour and the shield's id, the full durability survives the break.
    EXPECT_EQ(p.defAddRoundTotal, 2) << "the repair cap stays";
    EXPECT_TRUE(log.Has("notice BattleScene_2"));
    EXPECT_TRUE(log.Has("Oak Round Shield"));
    // A hit without a shield must change nothing: the count stays at 0.
    p.UseShieldDur();
    EXPECT_EQ(p.defAddRound, 0);
}

TEST_F(EquipTest, TalentsLengthenEveryNewItem) {
    LocalData::stash->talents.insert("talent_1_weapon");
    LocalData::stash->talents.insert("talent_1_shield");
    // The talents and the hallow level are set before the fighter is made, because its constructor
    // reads them.
    LocalData::stash->hallows[CORVIN] = 2;
    Player& p = NewFighter(CORVIN);
    ASSERT_EQ(p.talentWeaponDur, 1);
    ASSERT_EQ(p.talentShieldDur, 1);
    Card& w = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&w);
    Card& s = PutItem(1, OAK_SHIELD);
    p.UseShield(&s);
    EXPECT_EQ(p.atkAddRound, 4 + 1);
    // The talent adds to the durability left but not to the full value, so a new item starts at 5
    // with a total of 4.
    EXPECT_EQ(p.atkAddRoundTotal, 4);
    EXPECT_EQ(p.defAddRound, 4 + 1);
    EXPECT_EQ(p.defAddRoundTotal, 4);
}

TEST_F(EquipTest, TheBuffsAnItemNamesGoWithIt) {
    Player& p = NewFighter();
    // The buff is added by hand, and the check after it makes sure there is something to remove.
    // Replacing the dirk that names it is what must take it away.
    Root().buffMgr.Add("buff10013", Vec2{0, 0});
    ASSERT_TRUE(Root().buffMgr.Contains("buff10013"));
    Card& w = PutItem(0, LEECHING_DIRK);
    p.UseWeapon(&w);
    Card& other = PutItem(1, HEDGE_KNIFE);
    p.UseWeapon(&other);
    EXPECT_FALSE(Root().buffMgr.Contains("buff10013"));
}

}  // namespace
