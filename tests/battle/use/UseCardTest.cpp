// Card use by kind: what one spent card does to the fighter, the effect card's
// split damage and repairs, and the challenge's one card on a reward layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/control/BattleMath.h"
#include "battle/use/UseSupport.h"
#include "foundation/helpers/G.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Text.h"

namespace {

using battletest::BattleFixture;

// The fighter's values a card use can change.
struct Fighter {
    // A case names just the fields that differ from these defaults. Hit points and stamina match
    // what NewFighter sets, so an empty {} stands for an untouched fighter with nothing equipped.
    int hp = 40, hpTotal = 40;
    int jumpTimes = 50;
    int keys = 0;
    int weaponId = 0, atkAddRound = 0, atkAddRoundTotal = 0;
    int shieldId = 0, defAddRound = 0, defAddRoundTotal = 0;
    // Equality covers each field, so a use that also moves something the case left unnamed fails.
    // KeyAddsOne, for instance, also demands that hp is still 40 and stamina still 50.
    friend bool operator==(const Fighter&, const Fighter&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Fighter& f) {
        return os << "hp " << f.hp << "/" << f.hpTotal << ", stamina " << f.jumpTimes << ", keys " << f.keys
                  << ", weapon " << f.weaponId << " " << f.atkAddRound << "/" << f.atkAddRoundTotal << ", shield "
                  << f.shieldId << " " << f.defAddRound << "/" << f.defAddRoundTotal;
    }
};

// The values are matched by position and nearly all are plain ints, so this list must keep the
// order in which Fighter declares its fields. Two swapped entries would still compile and would
// compare the wrong values.
Fighter Snapshot(const Player& p) {
    return {p.hp,        p.hpTotal,     p.jumpTimes,        p.keys,        p.weaponId,
            p.atkAddRound, p.atkAddRoundTotal, p.shieldId, p.defAddRound, p.defAddRoundTotal};
}

// Writes all ten fields, defaults included. The weapon's type is not among them: a case that needs
// it sets it through its extra hook.
void Apply(Player& p, const Fighter& f) {
    p.hp = f.hp;
    p.hpTotal = f.hpTotal;
    p.jumpTimes = f.jumpTimes;
    p.keys = f.keys;
    p.weaponId = f.weaponId;
    p.atkAddRound = f.atkAddRound;
    p.atkAddRoundTotal = f.atkAddRoundTotal;
    p.shieldId = f.shieldId;
    p.defAddRound = f.defAddRound;
    p.defAddRoundTotal = f.defAddRoundTotal;
}

struct KindCase {
    const char* name;
    int card;  // a monster below 100000, else an item
    Fighter before;
    Fighter after;
    // Passed on to UseCard. For a monster it also makes the test spend the slot first, as if the
    // hit had already killed it.
    bool safe = false;
    // The last argument of UseCard. In the vampire case 4 damage at a share of 0.5 gives back 2,
    // taking hp from 30 to 32.
    int hurt = 0;
    bool fighterRules = false;  // the result comes from the fighter's own rules
    // Runs after Apply and before the card is placed, for state that Fighter does not hold, such
    // as the weapon's type or the vampire share.
    std::function<void(Player&, BattleRoot&)> extra = {};
    // True where the use has no effect and must play sfx_Custom_Card. False demands that this
    // sound is absent, so both outcomes are checked.
    bool noEffectSound = false;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

constexpr int KNIFE = battletest::HEDGE_KNIFE;
constexpr int BUCKLER = battletest::WICKER_BUCKLER;

// The list is a function-local static, built on the first call, so the reference stays valid for
// the whole run. The initialisers name fields out of the full set and must follow the declaration
// order. A repair at full durability, 4 of 4, gives one fixed result whatever amount is drawn,
// which lets it sit in this table without a seed.
const std::vector<KindCase>& Cases() {
    auto knife = [](Player& p, BattleRoot&) { p.weaponType = MiniCardType::单手武器; };
    static const std::vector<KindCase> cases{
        {"HealOfOneRoundHealsAtOnce", battletest::POULTICE, {.hp = 20}, {.hp = 28}, false, 0, true},
        {"HealOverRoundsHealsNothingAtOnce", 200002, {.hp = 20}, {.hp = 20}},
        {"HealShareIsRoundedFromTheDecimal", 200003, {.hp = 10, .hpTotal = 50}, {.hp = 25, .hpTotal = 50}, false, 0,
         true},
        {"FoodOfOneRoundRestoresStamina", battletest::OATCAKE, {.jumpTimes = 10}, {.jumpTimes = 40}, false, 0, true},
        {"FoodOverRoundsRestoresNothingAtOnce", 250002, {.jumpTimes = 10}, {.jumpTimes = 10}},
        {"KeyAddsOne", 300019, {.keys = 2}, {.keys = 3}},
        {"KeyStopsAtFive", 300019, {.keys = 5}, {.keys = 5}},
        {"RebirthRestoresTheFighter", 400003, {.hp = 5, .jumpTimes = 0}, {.hp = 40, .jumpTimes = 100}, false, 0, true},
        {"WeaponRepairStopsAtFullDurability", 300002,
         {.weaponId = KNIFE, .atkAddRound = 4, .atkAddRoundTotal = 4},
         {.weaponId = KNIFE, .atkAddRound = 4, .atkAddRoundTotal = 4}, false, 0, false, knife},
        {"StaffRepairOnAKnifeDoesNothing", 300003,
         {.weaponId = KNIFE, .atkAddRound = 2, .atkAddRoundTotal = 4},
         {.weaponId = KNIFE, .atkAddRound = 2, .atkAddRoundTotal = 4}, false, 0, false, knife, true},
        {"WeaponRepairWithoutAWeaponDoesNothing", 300002, {}, {}, false, 0, false, {}, true},
        {"ShieldRepairStopsAtFullDurability", 300005,
         {.shieldId = BUCKLER, .defAddRound = 5, .defAddRoundTotal = 5},
         {.shieldId = BUCKLER, .defAddRound = 5, .defAddRoundTotal = 5}},
        {"ShieldRepairWithoutAShieldDoesNothing", 300005, {}, {}, false, 0, false, {}, true},
        {"MonsterHitsBack", battletest::MOOR_WOLF, {}, {.hp = 38}, false, 0, true},
        {"SafeMonsterOnlyGivesBackTheVampireShare", battletest::MOOR_WOLF, {.hp = 30}, {.hp = 32}, true, 4, true,
         [](Player&, BattleRoot& r) { r.buffMgr.vampire = 0.5f; }},
        {"ShieldCardIsPutOn", BUCKLER, {}, {.shieldId = BUCKLER, .defAddRound = 3, .defAddRoundTotal = 3}, false, 0,
         true},
        {"WeaponCardIsPutOn", KNIFE, {}, {.weaponId = KNIFE, .atkAddRound = 4, .atkAddRoundTotal = 4}, false, 0, true},
    };
    return cases;
}

class UseCardKinds : public BattleFixture, public ::testing::WithParamInterface<KindCase> {};

// Sets the fighter up, places the card in slot 0, uses it once, then compares the whole fighter
// and the sound. The order matters: Apply overwrites the fields of a new fighter, and the hook
// then adjusts the result.
TEST_P(UseCardKinds, FighterBeforeAndAfter) {
    const KindCase& c = GetParam();
    // A case that leans on Player's own rules is skipped, not failed, while those rules are not in
    // place.
    WAIT_FOR(!c.fighterRules || usetest::FighterRules(), "the fighter's rules (Player)");
    // The check places a monster in the slot it is given and leaves it marked Used, so it gets
    // slot 4, which this test does not use otherwise.
    WAIT_FOR(!c.safe || usetest::CardRules(Slot(4)), "Card::IsMon");
    Player& p = usetest::NewFighter(Root());
    Apply(p, c.before);
    if (c.extra) c.extra(p, Root());
    Card& slot = Slot(0);
    if (c.card < 100000) usetest::PlaceMonster(slot, c.card);
    else usetest::PlaceItem(slot, c.card);
    // The kind has to be read before Spend, which overwrites cardType with Used. A use called with
    // the kind Used does nothing.
    CardType kind = c.card < 100000 && c.safe ? CardType::魔物 : slot.cardType;
    // Items and safely killed monsters reach UseCard already spent. An unsafe monster stays alive
    // in its slot, and the expected loss from 40 to 38 is its hit back.
    if (c.card >= 100000 || c.safe) usetest::Spend(slot);

    Root().UseCard(&slot, kind, c.safe, false, c.hurt);

    EXPECT_EQ(Snapshot(p), c.after);
    std::vector<std::string> sounds = usetest::EffectSounds();
    bool custom = std::find(sounds.begin(), sounds.end(), "sfx_Custom_Card") != sounds.end();
    EXPECT_EQ(custom, c.noEffectSound);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// case's name must follow that too.
INSTANTIATE_TEST_SUITE_P(ByKind, UseCardKinds, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class UseCard : public BattleFixture {};

TEST_F(UseCard, AKeyShowsTheKeysHeld) {
    Player& p = usetest::NewFighter(Root());
    p.keys = 4;
    usetest::PlaceItem(Slot(1), 300019);
    // Spend runs while the arguments are evaluated, before UseCard's body. UseCard therefore sees
    // a slot already marked Used and learns the former kind from the second argument alone. The
    // later tests use the same call.
    Root().UseCard(&Slot(1), usetest::Spend(Slot(1)), false, false, 0);
    EXPECT_EQ(Preset().keys->text, "5/5");
}

// The two marks start in the state that fits the forbidden kind, shown on the beast and hidden on
// the slime. Using the key must leave both that way, so a use that set every mark alike would fail
// on one of them.
TEST_F(UseCard, AKeyKeepsTheTraitLockMarksInLineWithTheSwitch) {
    usetest::NewFighter(Root());
    Root().buffMgr.forbid = MonsterType::野兽种;
    WAIT_FOR(Root().buffMgr.IsForbid(MonsterType::野兽种), "BuffManager::IsForbid");
    usetest::PlaceMonster(Slot(1), battletest::MOOR_WOLF);   // beasts: traits off
    usetest::PlaceMonster(Slot(2), battletest::BOG_JELLY);   // slimes: traits on
    Slot(1).lockFeatImg->SetActive(true);
    Slot(2).lockFeatImg->SetActive(false);
    usetest::PlaceItem(Slot(0), 300019);
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    EXPECT_TRUE(Slot(1).lockFeatImg->ActiveSelf());
    EXPECT_FALSE(Slot(2).lockFeatImg->ActiveSelf());
}

// Each of the three calls has one reason of its own to be refused: the kind Used, a killed
// fighter, and a slot without its config row.
TEST_F(UseCard, NothingHappensForASpentSlotAfterDeathOrWithoutARow) {
    Player& p = usetest::NewFighter(Root());
    p.hp = 20;
    usetest::PlaceItem(Slot(0), battletest::POULTICE);
    usetest::Spend(Slot(0));
    Root().UseCard(&Slot(0), CardType::Used, false, false, 0);
    p.state = PlayerState::Killed;
    Root().UseCard(&Slot(0), CardType::治疗, false, false, 0);
    // Alive again, so that the missing row is the one thing left to stop the last call.
    p.state = PlayerState::Alive;
    Slot(0).config = nullptr;
    Root().UseCard(&Slot(0), CardType::治疗, false, false, 0);
    // The table above has this same poultice heal 20 to 28, so a single call getting through would
    // show here.
    EXPECT_EQ(p.hp, 20);
    EXPECT_FALSE(Root().started);
    EXPECT_TRUE(BattleTestAccess::WaitingGUI(Root()).empty());
}

TEST_F(UseCard, RepairsDrawWithinTheirRanges) {
    // Weapon durability 1..b (one-handed, capped at full; the master whetstone
    // is not capped); shield durability 1..e-1 (the draw's upper end is exclusive).
    Player& p = usetest::NewFighter(Root());
    std::set<int> weapon, master, shield;
    // Sixty seeds gather the distinct results in sets. Comparing whole sets checks both things at
    // once: nothing falls outside the range, and each value inside it does come up.
    for (int seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        p.weaponId = KNIFE;
        p.weaponType = MiniCardType::单手武器;
        p.atkAddRound = 0;
        // A total of 10 from an empty start leaves room for the largest draw of 3, so the cap
        // cannot hide a wrong one. The values are set again for each seed because the uses below
        // change them.
        p.atkAddRoundTotal = 10;
        p.shieldId = BUCKLER;
        p.defAddRound = 0;
        p.defAddRoundTotal = 10;
        usetest::PlaceItem(Slot(0), 300002);  // whetstone, 3
        Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
        weapon.insert(p.atkAddRound);
        // Starting at 4 of 4 exposes the missing cap: a draw of 1 to 4 ends at 5 to 8, where a
        // capped repair would stay at 4.
        p.atkAddRound = p.atkAddRoundTotal = 4;
        usetest::PlaceItem(Slot(0), 300021);  // master whetstone, 4
        Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
        master.insert(p.atkAddRound);
        usetest::PlaceItem(Slot(0), 300005);  // rivet kit, 3
        Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
        shield.insert(p.defAddRound);
    }
    EXPECT_EQ(weapon, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(master, (std::set<int>{5, 6, 7, 8}));
    EXPECT_EQ(shield, (std::set<int>{1, 2}));
}

TEST_F(UseCard, StaffAndRangedRepairsOnlyTheirWeapons) {
    Player& p = usetest::NewFighter(Root());
    p.weaponId = battletest::BIRCH_WAND;
    p.weaponType = MiniCardType::法杖;
    // Full at 8 of 8, so the crystal's 1 to 4 must land on 9 to 12, above the total.
    p.atkAddRound = p.atkAddRoundTotal = 8;
    usetest::PlaceItem(Slot(0), 300003);  // charge crystal, 4: uncapped
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    EXPECT_GE(p.atkAddRound, 9);
    EXPECT_LE(p.atkAddRound, 12);
    int before = p.atkAddRound;
    usetest::PlaceItem(Slot(0), 300004);  // bandolier: for a ranged weapon
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    EXPECT_EQ(p.atkAddRound, before);
    // Only the type changes while weaponId still names the wand, so the type is what decides
    // whether the bandolier works.
    p.weaponType = MiniCardType::远程武器;
    usetest::PlaceItem(Slot(0), 300004);
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    EXPECT_GT(p.atkAddRound, before);
}

TEST(EffectDamageSplit, PartsFollowTheRemainingDamage) {
    struct Case {
        int total, count;
        std::vector<int> parts;  // when the draws do not matter
    };
    // The split may return fewer parts than asked. For 2 into 3, the share 2/3 is 0 in whole
    // numbers, so the part is raised to 1; the next part takes the other 1 and nothing is left for
    // a third. A count of 0 still gives one part with all the damage.
    for (const Case& c : std::vector<Case>{{10, 1, {10}}, {1, 3, {1}}, {2, 3, {1, 1}}, {5, 0, {5}}}) {
        engine::Random::InitState(7);
        EXPECT_EQ(BattleMath::SplitEffectDamage(c.total, c.count), c.parts) << c.total << " into " << c.count;
    }
    // Each part but the last is 1..2 x (what is left / parts left); the last takes the rest.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> parts = BattleMath::SplitEffectDamage(12, 3);
        int left = 12, n = 3;
        for (size_t i = 0; i < parts.size(); ++i, --n) {
            // For 12 into 3 the first part is at most 2 x (12 / 3) = 8. If it is 8, then 4 are
            // left for two parts and the second may take up to 4, which ends the split after two.
            if (n == 1) EXPECT_EQ(parts[i], left);
            else EXPECT_LE(parts[i], std::max(1, 2 * (left / n)));
            EXPECT_GE(parts[i], 1);
            left -= parts[i];
        }
        EXPECT_TRUE(left <= 0 || n == 0);
    }
}

TEST(EffectDamageSplit, DrawsFromTheGeneratorWithoutReseeding) {
    // The free stream's counter does not move, and the split continues the
    // generator from where the last draw left it.
    GameContext::ramSeed = 500;
    // Sets the generator's state through the free stream and moves the counter from 500 to 501.
    // The split below must leave the counter there.
    G::Ram(0, 10);
    std::vector<int> a = BattleMath::SplitEffectDamage(40, 4);
    EXPECT_EQ(GameContext::ramSeed, 501);
    G::Ram(0, 10);  // counter 502: another generator state
    std::vector<int> b = BattleMath::SplitEffectDamage(40, 4);
    // The same counter and the same draw bring the generator back to its first state, so the split
    // must repeat a. That b differs shows the split depends on this state and not on a fixed seed
    // of its own.
    GameContext::ramSeed = 500;
    G::Ram(0, 10);
    EXPECT_EQ(BattleMath::SplitEffectDamage(40, 4), a);
    EXPECT_NE(a, b);
}

TEST_F(UseCard, EffectDamageHitsOtherTrueMonstersOnly) {
    WAIT_FOR(usetest::CardRules(Slot(4)), "Card::IsMon");
    usetest::NewFighter(Root());
    Root().started = true;
    ShowScreen();
    usetest::PlaceMonster(Slot(1), battletest::RUSTED_SENTINEL);  // 6 hp, armour 1
    usetest::PlaceMonster(Slot(2), 11501);                        // a trap monster
    usetest::PlaceMonster(Slot(3), 30001);                        // a chest
    usetest::PlaceItem(Slot(0), 300006);                          // shrapnel flask: (2, 8)
    // PlaceMonster does not set the link back to the controller, so it is set here by hand.
    for (int i = 1; i <= 3; ++i) Slot(i).root = &Root();
    // Noted before the use, so the checks hold whatever hit points the table gives the trap and
    // the chest.
    int trapHp = Slot(2).hp, chestHp = Slot(3).hp;
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    // One monster on the board: one part, the whole damage, past the armour.
    EXPECT_EQ(Slot(1).hp, 0);
    EXPECT_EQ(Slot(1).cardType, CardType::Used);
    EXPECT_EQ(Slot(2).hp, trapHp);
    EXPECT_EQ(Slot(3).hp, chestHp);
}

TEST_F(UseCard, ARewardLayerTakesOneCardARound) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    // An entered ladder on layer 5: a reward layer of the first difficulty (every fifth).
    LocalData::stash->challengeData->entered = true;
    LocalData::stash->challengeData->layer = 5;
    Root().started = true;
    WAIT_FOR(Root().IsRewardLayer(), "BattleRoot::IsRewardLayer");
    // The set-up has made its own fighter from the saved record, so NewFighter is not called here;
    // it would replace that one.
    Player& p = Fighter();
    p.hp = 10;
    usetest::PlaceItem(Slot(0), battletest::POULTICE);
    usetest::PlaceItem(Slot(1), battletest::POULTICE);
    EXPECT_TRUE(Root().CheckUseCard());
    Root().UseCard(&Slot(0), usetest::Spend(Slot(0)), false, false, 0);
    EXPECT_FALSE(Root().CheckUseCard());
    // Read after the first card, so the last check does not depend on how much that card healed.
    // The second poultice is the same kind of card, which leaves the round's limit as the reason
    // it does nothing.
    int after = p.hp;
    Root().UseCard(&Slot(1), usetest::Spend(Slot(1)), false, false, 0);
    EXPECT_EQ(p.hp, after);
}

}  // namespace
