// The rune stones that act in challenge battles: the marked monster kind of
// stones 10 and 11 with its icon, and the shield and weapon supply of stones
// 12 and 13.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "battle/buffs/BuffIcon.h"
#include "battle/player/FighterFixture.h"
#include "content/runes/StoneRunes.h"
#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;

namespace {

// Builds a rune by its registry name and prepares it for the level. A name the cast to T does not
// fit yields null, and GenrVals is then skipped; the tests use the result unchecked, so T and cls
// must agree.
template <class T>
std::shared_ptr<T> Rune(const char* cls, int level) {
    auto rune = std::dynamic_pointer_cast<T>(ContentRegistry::Create(cls));
    if (rune) rune->GenrVals(level);
    return rune;
}

// ---------------------------------------------------------------- stones 10 and 11

class KindStoneTest : public FighterFixture {
protected:
    engine::SceneObject* Panel() const { return Preset().buffsPanel.Get(); }
};

TEST_F(KindStoneTest, TheKindIsDrawnOnceForTheLadderAndAnewAtEachRoundAdvance) {
    auto rune = Rune<tzbuff_10>("tzbuff_10", 0);
    Seed(500);
    // The first start finds no kind on the rune and draws one, which moves the counter by one
    // step, from 500 to 501.
    rune->OnBattleStart();
    EXPECT_EQ(GameContext::ramSeed, 501);
    EXPECT_GE(rune->mtVal, 1);
    EXPECT_LE(rune->mtVal, 14);

    // A kind drawn in an earlier battle stays at the next start.
    rune->mtVal = 9;
    rune->OnBattleStart();
    EXPECT_EQ(rune->mtVal, 9);
    EXPECT_EQ(GameContext::ramSeed, 501);

    // 200 advances are enough to meet all fourteen kinds. Comparing whole sets checks two things
    // at once: no kind outside 1 to 14 turns up and none of them is left out.
    std::set<int> kinds;
    for (int i = 0; i < 200; ++i) {
        rune->OnRoundInc();
        kinds.insert(rune->mtVal);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST_F(KindStoneTest, TheIconStandsFirstOnThePanelShowsTheKindAndIsReplacedEachRound) {
    auto hunter = Rune<tzbuff_10>("tzbuff_10", 2);
    auto ward = Rune<tzbuff_11>("tzbuff_11", 0);
    // With the kind set beforehand the start does not draw, so the sprite name is known: stone 10
    // with kind 3 gives "type_1_3", stone 11 with kind 14 "type_2_14".
    hunter->mtVal = 3;
    hunter->OnBattleStart();
    ward->mtVal = 14;
    ward->OnBattleStart();
    ASSERT_TRUE(hunter->Icon() && ward->Icon());
    // Both icons go to the front when they are made, so the later one, the ward's, pushes the
    // hunter's to index 1.
    EXPECT_EQ(ward->Icon()->Owner()->SiblingIndex(), 0);
    EXPECT_EQ(hunter->Icon()->Owner()->SiblingIndex(), 1);
    EXPECT_EQ(ward->Icon()->Owner()->Parent(), Panel());
    EXPECT_EQ(hunter->Icon()->img->SpriteName(), "type_1_3");
    EXPECT_EQ(ward->Icon()->img->SpriteName(), "type_2_14");

    // Kept for comparison only. The round advance replaces the icon, so this pointer must not be
    // followed afterwards.
    BuffIcon* old = hunter->Icon();
    hunter->OnRoundInc();
    Frames(1);
    ASSERT_TRUE(hunter->Icon());
    EXPECT_NE(hunter->Icon(), old);
    // The replacement goes to the front again and overtakes the ward's icon. The count of 2 below
    // shows that the old icon has left the panel.
    EXPECT_EQ(hunter->Icon()->Owner()->SiblingIndex(), 0);
    EXPECT_EQ(hunter->Icon()->img->SpriteName(), "type_1_" + std::to_string(hunter->mtVal));
    EXPECT_EQ(Panel()->ChildCount(), 2u);
}

TEST_F(KindStoneTest, TheIconsRecordTellsTheKindAndValue) {
    auto ward = Rune<tzbuff_11>("tzbuff_11", 4);
    ward->mtVal = 14;
    ward->OnBattleStart();
    ASSERT_TRUE(ward->Icon());
    Buffs::Buff* record = ward->Icon()->GetBuff();
    if (!record) GTEST_SKIP() << "waits for BuffIcon::SetId";
    ASSERT_TRUE(record->logic);
    // At level 4 the ward's value is 5, and kind 14 is the one the text calls Elder Wyrms; both
    // come through the record the icon holds.
    EXPECT_EQ(record->logic->GetDesc(*record), "Hits from the Elder Wyrms kind deal 5 less damage this round.");

    // An icon left on the panel by a rune that is gone keeps no address of its record.
    BuffIcon* icon = ward->Icon();
    // The icon belongs to the panel and outlives the rune, so its pointer is taken before the rune
    // goes. GetBuff must then answer null instead of handing out the address of a record that went
    // with the rune.
    ward.reset();
    EXPECT_EQ(icon->GetBuff(), nullptr);
}

TEST_F(KindStoneTest, AfterThePanelIsClearedTheIconReadsAsGoneAndANewOneIsMade) {
    auto rune = Rune<tzbuff_10>("tzbuff_10", 0);
    rune->OnBattleStart();
    ASSERT_TRUE(rune->Icon());
    engine::Scene::DestroyChildren(Panel());  // as the buff list's clearing does
    Frames(1);
    // The rune did not remove the icon itself, so it has to notice that the object is gone. If it
    // still reported the old icon, the next start would have no reason to make a new one.
    EXPECT_EQ(rune->Icon(), nullptr);
    rune->OnBattleStart();
    ASSERT_TRUE(rune->Icon());
    EXPECT_EQ(Panel()->ChildCount(), 1u);
}

// BeforeHurt changes the damage in place. At level 3 the bonus is 4, so of the six cases only the
// wolf struck by an Active hit goes from 3 to 7; the other kinds of hit, the other monster and the
// item keep 3.
TEST_F(KindStoneTest, TheHunterAddsOnlyToThePlayersOwnAttacksOnTheMarkedKind) {
    NewFighter();
    auto rune = Rune<tzbuff_10>("tzbuff_10", 3);  // +4
    Card& wolf = PutMonster(0, MOOR_WOLF);        // 野兽种
    Card& sentinel = PutMonster(1, RUSTED_SENTINEL);
    Card& knife = PutItem(2, HEDGE_KNIFE);
    rune->mtVal = static_cast<int>(MonsterType::野兽种);
    knife.mt = MonsterType::野兽种;  // an item never counts, whatever its kind field says
    struct Case {
        Card* card;
        HurtActive active;
        int damage;
    };
    for (const Case& c : {Case{&wolf, HurtActive::Active, 7}, Case{&wolf, HurtActive::Skill, 3},
                          Case{&wolf, HurtActive::Effect, 3}, Case{&wolf, HurtActive::Feat, 3},
                          Case{&sentinel, HurtActive::Active, 3}, Case{&knife, HurtActive::Active, 3}}) {
        // Set anew for each case, because the rune writes into it and a bonus would otherwise
        // carry over into the next one.
        int damage = 3;
        rune->BeforeHurt(c.card, c.active, damage);
        EXPECT_EQ(damage, c.damage) << c.card->cardId << " " << static_cast<int>(c.active);
    }
}

// At level 4 the ward takes off 5, with 0 as the floor: a hit of 8 becomes 3, a hit of 2 becomes 0
// and not -3, and 0 stays 0. The sentinel is of another kind and keeps its 2.
TEST_F(KindStoneTest, TheWardLowersHitsOfTheMarkedKindButNeverTurnsThemIntoHeals) {
    NewFighter();
    auto rune = Rune<tzbuff_11>("tzbuff_11", 4);  // -5
    Card& wolf = PutMonster(0, MOOR_WOLF);
    Card& sentinel = PutMonster(1, RUSTED_SENTINEL);
    rune->mtVal = static_cast<int>(MonsterType::野兽种);
    struct Case {
        Card* card;
        int hit, after;
    };
    for (const Case& c : {Case{&wolf, 2, 0}, Case{&wolf, 8, 3}, Case{&wolf, 0, 0}, Case{&sentinel, 2, 2}}) {
        int damage = c.hit;
        rune->BeforeHurtPlayer(c.card, damage);
        EXPECT_EQ(damage, c.after) << c.card->cardId << " hit " << c.hit;
    }
}

// ---------------------------------------------------------------- stones 12 and 13

class SupplyStoneTest : public FighterFixture {
protected:
    // The base set-up and the fighter come first, then the pool is rebuilt and handed to the
    // battle root. The default deal of five monsters leaves each slot open to a supply, so a test
    // that needs fewer slots deals its own cards.
    void SetUp() override {
        FighterFixture::SetUp();
        NewFighter();
        // The ladder's card pool, as the challenge set-up gives it.
        Config::LvConfig* pool = Config::LvConfigs::Get("challenge_pool_1");
        ASSERT_TRUE(pool);
        pool->ReInitRamList();
        BattleTestAccess::LvConfig(Root()) = pool;
        Deal({MOOR_WOLF, MOOR_WOLF, MOOR_WOLF, MOOR_WOLF, MOOR_WOLF});
    }
    // Follows the stash down to the saved battle without a check, so it must not be called once a
    // test has set that battle to null.
    static BattleData& Saved() { return *LocalData::stash->challengeData->battle; }
    // The five records of the coming deal.
    static void Deal(std::vector<int> ids) { Saved().cards = Cards(std::move(ids)); }
    // The layer step empties the pending replacements before the runes' round advance.
    static void Advance(const std::vector<std::shared_ptr<SupplyStone>>& runes) {
        // A replacement left from the advance before would still take up its slot, and the tests
        // could not tell an old supply from a new one.
        Saved().replaces.clear();
        // Runs the stones in the order given, so with {shields, weapons} the shield's replacement
        // is entry 0 and the weapon's entry 1.
        for (auto& r : runes) r->OnRoundInc();
    }
    // Asks for a real card instead of looking at the pool; a null answer makes the calling test
    // skip.
    bool PoolGivesCards() { return Root().RamChallengeCard(CardType::盾牌) != nullptr; }
};

TEST_F(SupplyStoneTest, AfterActingTheStoneWaitsItsCooldownOut) {
    if (!PoolGivesCards()) GTEST_SKIP() << "waits for BattleRoot::RamChallengeCard";
    struct Case {
        int lv;
        int period;  // round advances from one supply to the next
    };
    for (const Case& c : {Case{0, 10}, Case{4, 6}}) {
        SCOPED_TRACE(c.lv);
        auto rune = Rune<tzbuff_12>("tzbuff_12", c.lv);
        std::vector<int> acted;
        // The bound ends the loop on the third supply. Period 10 gives 21 advances with supplies
        // at 1, 11 and 21; period 6 gives 13 with supplies at 1, 7 and 13.
        for (int advance = 1; advance <= 2 * c.period + 1; ++advance) {
            Advance({rune});
            // Advance empties the list first, so an entry found here was made in this very
            // advance.
            if (!Saved().replaces.empty()) acted.push_back(advance);
        }
        EXPECT_EQ(acted, (std::vector<int>{1, 1 + c.period, 1 + 2 * c.period}));
    }
}

TEST_F(SupplyStoneTest, TheSupplyIsARandomShieldInAFreeMonsterSlotAndIsSaved) {
    if (!PoolGivesCards()) GTEST_SKIP() << "waits for BattleRoot::RamChallengeCard";
    Deal({OATCAKE, MOOR_WOLF, POULTICE, MOOR_WOLF, OATCAKE});
    auto rune = Rune<tzbuff_12>("tzbuff_12", 0);
    rune->OnRoundInc();
    ASSERT_EQ(Saved().replaces.size(), 1u);
    const auto& rep = *Saved().replaces[0];
    EXPECT_TRUE(rep.idx == 1 || rep.idx == 3) << rep.idx;
    EXPECT_EQ(rep.type, CardType::盾牌);
    ASSERT_TRUE(rep.cardData);
    EXPECT_EQ(rep.cardData->type, CardType::盾牌);
    // The supply comes again on the tenth advance after this one: nine advances count the cooldown
    // down to 0 and the next one acts.
    EXPECT_EQ(rune->cd, 9);
    // Searches the stash text, so a supply kept only in memory would fail. The pattern relies on
    // idx being written first and the type, 3 for a shield, right after it.
    EXPECT_NE(LocalData::StashText().find("\"replaces\":[{\"idx\":" + std::to_string(rep.idx) + ",\"type\":3"),
              std::string::npos);
}

TEST_F(SupplyStoneTest, WhileAShieldIsHeldOrComingOrNoMonsterComesTheStoneTriesAgainNextTime) {
    if (!PoolGivesCards()) GTEST_SKIP() << "waits for BattleRoot::RamChallengeCard";
    struct Case {
        const char* why;
        std::function<void(Player&)> block, unblock;
    };
    // Each pair differs in one condition alone, so the supply after unblock shows which one held
    // the stone back. In the "coming" pair the buckler gives way to an oatcake while the four
    // monster slots stay as they were.
    const Case cases[] = {
        {"held", [](Player& p) { p.shieldId = WICKER_BUCKLER; }, [](Player& p) { p.shieldId = 0; }},
        {"coming", [](Player&) { Deal({MOOR_WOLF, WICKER_BUCKLER, MOOR_WOLF, MOOR_WOLF, MOOR_WOLF}); },
         [](Player&) { Deal({MOOR_WOLF, OATCAKE, MOOR_WOLF, MOOR_WOLF, MOOR_WOLF}); }},
        {"no monster", [](Player&) { Deal({OATCAKE, POULTICE, OATCAKE, POULTICE, OATCAKE}); },
         [](Player&) { Deal({OATCAKE, POULTICE, MOOR_WOLF, POULTICE, OATCAKE}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto rune = Rune<tzbuff_12>("tzbuff_12", 2);
        c.block(Fighter());
        Advance({rune});
        EXPECT_TRUE(Saved().replaces.empty());
        // A blocked try must not start the cooldown. With cd still 0 the very next advance can
        // supply, and only then does cd become 7, the level 2 wait.
        EXPECT_EQ(rune->cd, 0);
        c.unblock(Fighter());
        Advance({rune});
        EXPECT_EQ(Saved().replaces.size(), 1u);
        EXPECT_EQ(rune->cd, 7);
    }
}

TEST_F(SupplyStoneTest, BothStonesMayActAtOneAdvanceButNeverOnATakenSlot) {
    if (!PoolGivesCards()) GTEST_SKIP() << "waits for BattleRoot::RamChallengeCard";
    // The slot is picked at random, so one lucky seed could hide a clash. With two monster slots,
    // 1 and 3, both stones fit only if the second passes over the slot the first one took.
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        Seed(seed * 7);
        Deal({OATCAKE, MOOR_WOLF, POULTICE, MOOR_WOLF, OATCAKE});
        auto shields = Rune<tzbuff_12>("tzbuff_12", 0);
        auto weapons = Rune<tzbuff_13>("tzbuff_13", 0);
        Advance({shields, weapons});
        ASSERT_EQ(Saved().replaces.size(), 2u);
        EXPECT_EQ(Saved().replaces[0]->type, CardType::盾牌);
        EXPECT_EQ(Saved().replaces[1]->type, CardType::武器);
        EXPECT_EQ(Saved().replaces[1]->cardData->type, CardType::武器);
        EXPECT_EQ(std::set<int>({Saved().replaces[0]->idx, Saved().replaces[1]->idx}), (std::set<int>{1, 3}));
    }
    // With the only monster slot taken the second stone waits.
    Deal({OATCAKE, MOOR_WOLF, POULTICE, OATCAKE, OATCAKE});
    auto shields = Rune<tzbuff_12>("tzbuff_12", 0);
    auto weapons = Rune<tzbuff_13>("tzbuff_13", 0);
    Advance({shields, weapons});
    ASSERT_EQ(Saved().replaces.size(), 1u);
    // The weapon stone found slot 1 already taken by the shield; its cd of 0 shows that it will
    // try again at the next advance.
    EXPECT_EQ(weapons->cd, 0);
}

TEST_F(SupplyStoneTest, SwitchingOffWithdrawsOnlyTheStonesOwnReplacements) {
    auto add = [](int idx, CardType type) {
        auto rep = std::make_shared<BattleData::Replace>();
        rep->idx = idx;
        rep->type = type;
        rep->cardData = Item(type == CardType::盾牌 ? WICKER_BUCKLER : HEDGE_KNIFE);
        Saved().replaces.push_back(rep);
    };
    add(1, CardType::盾牌);
    add(3, CardType::武器);
    // This rune is new and added neither entry itself, so the withdrawal has to go by type: the
    // shield in slot 1 goes and the weapon in slot 3 stays.
    Rune<tzbuff_12>("tzbuff_12", 0)->OnDispose();
    ASSERT_EQ(Saved().replaces.size(), 1u);
    EXPECT_EQ(Saved().replaces[0]->type, CardType::武器);

    // Without a saved battle there is nothing to withdraw, and nothing breaks.
    LocalData::stash->challengeData->battle = nullptr;
    Rune<tzbuff_13>("tzbuff_13", 0)->OnDispose();
    auto rune = Rune<tzbuff_13>("tzbuff_13", 0);
    rune->OnRoundInc();
    // With no battle to write to, the advance supplies nothing and begins no cooldown.
    EXPECT_EQ(rune->cd, 0);
}

}  // namespace
