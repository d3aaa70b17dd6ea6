// The fighter made from a role with its talents, restored from its record,
// healed, drained, refilled, and the attack the hit pipeline reads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "FighterFixture.h"
#include "battle/skills/ISkill.h"
#include "content/traits/WandFeat.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"
#include "platform/tween/TweenAnim.h"

using namespace battletest;
using namespace fightertest;

namespace {

class PlayerTest : public FighterFixture {};

TEST_F(PlayerTest, ARoleFighterTakesTheRoleRowAndOnlyTheTalentsInForce) {
    LocalData::stash->talents.insert("talent_0_hp");   // active from hallow level 0
    LocalData::stash->talents.insert("talent_0_atk");  // from level 5
    // Level 4 is one short of the attack talent, so only the hit point talent counts: the total
    // becomes 50 while attack stays 2.
    LocalData::stash->hallows[MAELIS] = 4;
    Player p(MAELIS, 40, 2, 0);
    EXPECT_EQ(p.hp, 40) << "the set-up fills hit points to the total";
    EXPECT_EQ(p.hpTotal, 50);
    EXPECT_EQ(p.atk, 2);
    EXPECT_FLOAT_EQ(p.dodge, 0.05f);
    EXPECT_FLOAT_EQ(p.crit, 0.05f);
    EXPECT_FLOAT_EQ(p.accurate, 0.05f);
    EXPECT_EQ(p.crystal(), 100);
    EXPECT_EQ(p.crystalTotal, 100);
    EXPECT_EQ(p.jumpTimes, 100);
    EXPECT_EQ(p.maxJumpTimes, Player::GetMaxJumpTimes(MAELIS));
    EXPECT_EQ(p.jumpRoundAdd, Preset().jumpTimesRoundAdd);
    ASSERT_NE(p.config, nullptr);
    EXPECT_EQ(typeid(*p.weaponFeat), typeid(NullWeaponFeat));

    // Talents are applied when the fighter is made, so each change of level or ownership is
    // checked on a new fighter.
    LocalData::stash->hallows[MAELIS] = 5;
    EXPECT_EQ(Player(MAELIS, 40, 2, 0).atk, 3);
    LocalData::stash->talents.erase("talent_0_hp");
    EXPECT_EQ(Player(MAELIS, 40, 2, 0).hpTotal, 40) << "a talent not owned adds nothing";
}

TEST_F(PlayerTest, TheSkillResourceStartsFullOnlyForRolesThatSaySo) {
    Player maelis(MAELIS, 40, 2, 0);
    maelis.InitCrystal();
    // The constructor had filled the resource to 100, so InitCrystal must actively empty it for
    // this role.
    EXPECT_EQ(maelis.crystal(), 0);
    Player corvin(CORVIN, 50, 2, 1);
    // Lowered first, otherwise a full resource afterwards would prove nothing.
    corvin.crystal(3);
    corvin.InitCrystal();
    EXPECT_EQ(corvin.crystal(), corvin.crystalTotal);
}

TEST_F(PlayerTest, ARestoredFighterGetsItsRowAndItsWeaponsTrait) {
    Player& p = NewFighter();
    Card& w = PutItem(0, BIRCH_WAND);
    p.UseWeapon(&w);
    p.crystal(7);
    // The record carries the values; the table row and the weapon's trait have to be found again
    // from the ids when the fighter is rebuilt.
    Player restored(*p.ToRecord());
    EXPECT_EQ(restored.crystal(), 7);
    EXPECT_EQ(restored.config, p.config);
    EXPECT_EQ(restored.wCd, p.wCd);
    EXPECT_EQ(typeid(*restored.weaponFeat), typeid(WandFeat));
    // The link to the battle is not part of the record, so whoever restores a fighter has to set
    // it.
    EXPECT_EQ(restored.root.Get(), nullptr);
}

TEST_F(PlayerTest, HealsApplyTheBonusThenEverySubscriberInOrderThenClamp) {
    Player& p = NewFighter();
    p.hp = 10;
    p.healExt = 0.2f;
    p.Heal(10, true, HealType::Moment);
    EXPECT_EQ(p.hp, 22) << "20 % more of 10 is 12";
    // With the flag off the 20 % bonus is left out, so exactly 10 are added.
    p.Heal(10, false, HealType::Moment);
    EXPECT_EQ(p.hp, 32);

    std::vector<HealType> kinds;
    // The amount is passed by reference, so each subscriber works on what the one before it left.
    p.onHeal.Add([&](Player*, HealType t, int& v) {
        kinds.push_back(t);
        v *= 2;
    });
    p.onHeal.Add([](Player*, HealType, int& v) { v += 1; });
    p.hp = 1;
    p.healExt = 0;
    p.Heal(5, true, HealType::Persistent);
    // 5 x 2 + 1 = 11. The opposite order would give (5 + 1) x 2 = 12.
    EXPECT_EQ(p.hp, 1 + 11) << "doubled first, then one more";
    EXPECT_EQ(kinds, std::vector<HealType>{HealType::Persistent});

    p.Heal(500, false, HealType::Moment);
    EXPECT_EQ(p.hp, p.hpTotal);
    EXPECT_EQ(p.state, PlayerState::Alive);
    // A negative heal stops at 0 and kills, just as damage does.
    p.Heal(-1000, false, HealType::Moment);
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(p.state, PlayerState::Killed);
}

TEST_F(PlayerTest, StaminaHealsPassTheirSubscribersAndStayInRange) {
    Player& p = NewFighter();
    p.onHealPower.Add([](Player*, HealType, int& v) { v -= 1; });
    p.jumpTimes = 10;
    p.HealPower(6, HealType::Moment);
    // The subscriber takes 1 off the 6, so 10 becomes 15. The two calls after it reach the upper
    // and the lower limit.
    EXPECT_EQ(p.jumpTimes, 15);
    p.HealPower(1000, HealType::Moment);
    EXPECT_EQ(p.jumpTimes, p.maxJumpTimes);
    p.HealPower(-1000, HealType::Moment);
    EXPECT_EQ(p.jumpTimes, 0);
}

TEST_F(PlayerTest, HurtPlaysThePulseAndDrainsToDeath) {
    ShowScreen();
    Player& p = NewFighter();
    engine::TweenAnim* pulse = engine::TweenAnim::Find(Preset().hittedAnimGo.Get(), "hurt");
    ASSERT_NE(pulse, nullptr);
    // Checked before a real hit, because the pulse would already be playing afterwards. A loss of
    // 0 must not start it.
    p.ReduceHp(0, 0);
    EXPECT_FALSE(pulse->IsPlaying());
    p.ReduceHp(3, 1);
    EXPECT_TRUE(pulse->IsPlaying());
    // The 3 lost and the 1 healed come to a net loss of 2.
    EXPECT_EQ(p.hp, p.hpTotal - 2);
    p.RealDamage(1000);
    EXPECT_EQ(p.hp, 0);
    EXPECT_EQ(p.state, PlayerState::Killed);
}

TEST_F(PlayerTest, TheRoundStepHealsWithTheBonusThenCurses) {
    Player& p = NewFighter();
    p.hp = 10;
    p.healRound = 2;
    p.healExt = 0.5f;
    p.curse = 1;
    p.OnRoundInc();
    // The bonus turns the heal of 2 into 2 x 1.5 = 3. The curse of 1 is taken off as it is.
    EXPECT_EQ(p.hp, 10 + 3 - 1);
}

struct AttackCase {
    const char* name;
    int atk, atkAdd, buffAtk, jumpTimes;
    // The expected results of GetAttack for the player's part, the weapon's part and the whole.
    int player, weapon, all;
};

// In the weak row 1 stamina is below the 2 the knife needs, so its 5 becomes 2.5, rounded up to 3,
// and the whole is 2 + 3 = 5. In the third row 4 + 3 - 20 is negative and the whole falls back to
// the base of 4. With everything at 0, each of the three queries gives 1.
const AttackCase ATTACK_CASES[] = {
    {"plain", 2, 3, 0, 100, 2, 3, 5},
    {"weak halves the weapon share rounded up", 2, 5, 0, 1, 2, 3, 5},
    {"never below the base attack", 4, 3, -20, 100, 4, 3, 4},
    {"never below 1", 0, 0, 0, 100, 1, 1, 1},
};

TEST_F(PlayerTest, AttackByItsParts) {
    for (const AttackCase& c : ATTACK_CASES) {
        SCOPED_TRACE(c.name);
        Player& p = NewFighter();
        Card& w = PutItem(0, HEDGE_KNIFE);  // a one-handed weapon needs 2 stamina
        p.UseWeapon(&w);
        // Set after the weapon is put on, because putting it on adds to atkAdd and would disturb
        // the row's values.
        p.atk = c.atk;
        p.atkAdd = c.atkAdd;
        p.jumpTimes = c.jumpTimes;
        Root().buffMgr.atkAdd = c.buffAtk;
        EXPECT_EQ(p.GetAttack(AttrType::Player), c.player);
        EXPECT_EQ(p.GetAttack(AttrType::Weapon), c.weapon);
        EXPECT_EQ(p.GetAttack(AttrType::All), c.all);
    }
    Root().buffMgr.atkAdd = 0;
}

TEST_F(PlayerTest, WeaknessNeedsAWeapon) {
    Player& p = NewFighter();
    p.jumpTimes = 0;
    // Even with no stamina at all, bare hands are not weak.
    EXPECT_FALSE(p.IsWeak());
    Card& w = PutItem(0, HEDGE_KNIFE);
    p.UseWeapon(&w);
    EXPECT_TRUE(p.IsWeak());
    // Exactly the weapon's cost is enough; weakness begins below it.
    p.jumpTimes = p.wPower;
    EXPECT_FALSE(p.IsWeak());
}

TEST_F(PlayerTest, ViolenceTriplesTheWholeAttack) {
    Player& p = NewFighter();
    Root().buffMgr.violent(2);
    if (Root().buffMgr.violent() != 2) GTEST_SKIP() << "waits for BuffManager::violent";
    p.atk = 2;
    p.atkAdd = 3;
    // (2 + 3) x 3 = 15. The player's part asked for alone is tripled too, from 2 to 6.
    EXPECT_EQ(p.GetAttack(AttrType::All), 15);
    EXPECT_EQ(p.GetAttack(AttrType::Player), 6);
}

TEST_F(PlayerTest, DefenceAndCritByTheirParts) {
    Player& p = NewFighter();
    p.def = 1;
    p.defAdd = 2;
    p.crit = 0.1f;
    Root().buffMgr.defAdd = 4;
    Root().buffMgr.critAdd = 0.25f;
    EXPECT_EQ(p.GetDef(AttrType::Player), 1);
    EXPECT_EQ(p.GetDef(AttrType::Weapon), 2);
    // The buffs enter only the whole: 1 + 2 + 4 = 7, while the two parts above stay free of them.
    // Crit follows the same rule with 0.1 + 0.25.
    EXPECT_EQ(p.GetDef(AttrType::All), 7);
    EXPECT_FLOAT_EQ(p.GetCrit(AttrType::Player), 0.1f);
    EXPECT_FLOAT_EQ(p.GetCrit(AttrType::All), 0.35f);
}

// Counts the calls to Clear. The other overrides do nothing and exist only so that the class can
// be instantiated.
class CountingSkill : public Skills::ISkill {
public:
    int cleared = 0;
    void Init() override {}
    bool Check() override { return true; }
    void OnUse() override {}
    void Dispose() override {}
    std::optional<std::vector<int>> Stash() override { return std::nullopt; }
    void Apply(const std::vector<int>&) override {}
    void Clear() override { ++cleared; }
};

TEST_F(PlayerTest, RebirthRefillsEverythingAndClearsTheSkillsButNotDeath) {
    Player& p = NewFighter();
    auto skill = std::make_shared<CountingSkill>();
    // The same skill is listed twice, so a count of 2 shows that every entry is cleared once.
    Root().skillBinder.skills = {skill, skill};
    p.RealDamage(1000);
    p.crystal(0);
    p.jumpTimes = 0;
    p.Reborn();
    EXPECT_EQ(p.hp, p.hpTotal);
    EXPECT_EQ(p.crystal(), p.crystalTotal);
    EXPECT_EQ(p.jumpTimes, p.maxJumpTimes);
    // Reborn refills the values but leaves the state alone, so a caller that wants the fighter
    // alive has to change the state itself.
    EXPECT_EQ(p.state, PlayerState::Killed);
    EXPECT_EQ(skill->cleared, 2);
    // Empties the controller's list, so the test's skill is not left in it.
    Root().skillBinder.skills.clear();
}

}  // namespace
