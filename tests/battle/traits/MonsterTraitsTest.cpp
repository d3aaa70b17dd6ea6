// The monster traits on a live board: which trait each kind gets, when each
// one fires (hit source, a forbidden kind, the round's counter, the chance at
// its boundary on a scripted stream), and the routines of the beasts, the
// undead, the fiends and the deep-sea kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/buffs/BuffTestKit.h"
#include "battle/card/MonFeatCreator.h"
#include "content/traits/BeastFeat.h"
#include "content/traits/DevilFeat.h"
#include "content/traits/GhostFeat.h"
#include "content/traits/MaterialFeat.h"
#include "content/traits/SeafoodFeat.h"
#include "content/traits/WormFeat.h"
#include "foundation/cards/MonsterFilter.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

using namespace battletest;

constexpr int WALKING_ANVIL = 10102;  // 物质种
constexpr int TUSKED_BOAR = 10302;    // 野兽种, damage 2
constexpr int ALPHA_STAG = 10304;     // 野兽种, elite, damage 4
constexpr int FEN_LEECH = 10601;      // 虫种
constexpr int IMP = 10701;            // 恶魔种, ordinary
constexpr int CINDER_FIEND = 10702;   // 恶魔种, ordinary
constexpr int BONE_RATTLER = 10801;   // 亡灵种
constexpr int TIDE_CRAB = 10901;      // 深海种, 6 hp, armour 1
constexpr int DROWNED_SAILOR = 10902;  // 深海种, 7 hp
constexpr int KELP_HORROR = 10903;     // 深海种, 16 hp
constexpr int SNARE = 11501;           // 陷阱种: no trait

class MonsterTraitsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle(BattleType::Dungeon);
    }

    // A battle without a deal: the board is ours to fill.
    void EnterBattle(BattleType type) {
        Root().Init(type, {}, MAELIS, -1, -1, nullptr, -1);
        ShowScreen();
        Frames(1);
        for (int i = 0; i < BattleRoot::SLOTS; ++i) Slot(i).root = &Root();
    }

    Card& Place(int slot, int id, int hp = -1) {
        Card& c = Slot(slot);
        c.cardData = Monster(id);
        c.Reset(id, true, hp >= 0 ? hp : c.cardData->hp, false);
        c.Owner()->SetLocalEulerAngles({0, 0, 0});
        return c;
    }

    // Every slot holds a spent card, so only the cards a test places live.
    void EmptyBoard() {
        for (int i = 0; i < BattleRoot::SLOTS; ++i) {
            Card& c = Place(i, SNARE);
            c.cardType = CardType::Used;
        }
    }

    // The next draw of the free stream gives r.
    static void NextDraw(int r) { Seed(testsupport::CounterFor({{1, 10000, r}})); }

    void HoldWeapon(MiniCardType kind, int durability = 4) {
        Player& p = Fighter();
        p.weaponId = HEDGE_KNIFE;
        p.weaponType = kind;
        p.atkAddRound = durability;
        p.atkAddRoundTotal = durability;
    }

    // Kills the card with one safe skill hit (traits act, nothing draws
    // before them), then lets the animations and routines run.
    void Kill(Card& c, int frames = 40) {
        c.FullHitFlow(c.hp, false, false, true, true, HurtActive::Skill);
        Frames(frames);
    }

    // A hit the trait sees as its own slots see it: BeforeHurt with the card
    // alive, the damage taken, then OnHurt.
    static int Strike(Card& c, HurtActive active, int damage, bool kills) {
        bool dodge = false, crit = false, safe = false;
        c.feat->BeforeHurt(&c, active, damage, dodge, crit, safe);
        if (kills) c.hp = 0;
        c.feat->OnHurt(&c, active);
        return damage;
    }
};

template <class T>
bool Is(const std::shared_ptr<IMonsFeat>& f) {
    return f && typeid(*f) == typeid(T);
}

TEST_F(MonsterTraitsTest, EachKindGetsItsTraitAndNoneWhileTraitsAreOff) {
    ASSERT_TRUE(MonFeatCreator::Installed());
    struct Case {
        int id;
        std::function<bool(const std::shared_ptr<IMonsFeat>&)> is;
    } cases[] = {
        {RUSTED_SENTINEL, Is<MaterialFeat>}, {MOOR_WOLF, Is<BeastFeat>},   {FEN_LEECH, Is<WormFeat>},
        {IMP, Is<DevilFeat>},                {BONE_RATTLER, Is<GhostFeat>}, {TIDE_CRAB, Is<SeafoodFeat>},
        {BOG_JELLY, Is<NullMonFeat>},        {SNARE, Is<NullMonFeat>},
    };
    for (const auto& c : cases) {
        Root().mFeatSwitch = true;
        EXPECT_TRUE(c.is(Place(0, c.id).feat)) << c.id;
        std::shared_ptr<IMonsFeat> first = Slot(0).feat;
        EXPECT_NE(Place(0, c.id).feat, first) << c.id << ": every load makes a new trait";
        Root().mFeatSwitch = false;
        EXPECT_TRUE(Is<NullMonFeat>(Place(0, c.id).feat)) << c.id;
    }
}

// One row per trait and condition: the hit source, a forbidden kind, the
// round's counter and the chance at its boundary (r = p x 10000 fires, one more
// does not).
TEST_F(MonsterTraitsTest, WhenEachTraitFires) {
    bufftest::Journal journal;
    bufftest::ScopedEffects poison(&journal, {WormFeat::POISON});
    struct Case {
        const char* name;
        int id;
        HurtActive source;
        int draw;
        bool fires;
        bool forbidden = false;
        int counter = 0;  // the round's "material" count before the hit
    } cases[] = {
        {"material at 20%", RUSTED_SENTINEL, HurtActive::Active, 2000, true},
        {"material above 20%", RUSTED_SENTINEL, HurtActive::Active, 2001, false},
        {"material by a skill", RUSTED_SENTINEL, HurtActive::Skill, 1, false},
        {"material by an effect", RUSTED_SENTINEL, HurtActive::Effect, 1, false},
        {"material forbidden", RUSTED_SENTINEL, HurtActive::Active, 1, false, true},
        {"material third time", RUSTED_SENTINEL, HurtActive::Active, 1, true, false, 2},
        {"material fourth time", RUSTED_SENTINEL, HurtActive::Active, 1, false, false, 3},
        {"worm at 25%", FEN_LEECH, HurtActive::Active, 2500, true},
        {"worm above 25%", FEN_LEECH, HurtActive::Active, 2501, false},
        {"worm by a skill", FEN_LEECH, HurtActive::Skill, 1, false},
        {"worm forbidden", FEN_LEECH, HurtActive::Active, 1, false, true},
        {"devil at 25%", IMP, HurtActive::Active, 2500, true},
        {"devil above 25%", IMP, HurtActive::Active, 2501, false},
        {"devil by a skill", IMP, HurtActive::Skill, 2500, true},
        {"devil forbidden", IMP, HurtActive::Active, 1, false, true},
        {"deep sea always", TIDE_CRAB, HurtActive::Active, 9999, true},
        {"deep sea by a skill", TIDE_CRAB, HurtActive::Skill, 1, false},
        {"deep sea forbidden", TIDE_CRAB, HurtActive::Active, 1, false, true},
        {"beast always", MOOR_WOLF, HurtActive::Active, 9999, true},
        {"beast forbidden", MOOR_WOLF, HurtActive::Active, 1, false, true},
        {"undead always", BONE_RATTLER, HurtActive::Active, 9999, true},
        {"undead forbidden", BONE_RATTLER, HurtActive::Active, 1, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EnterBattle(BattleType::Dungeon);
        EmptyBoard();
        HoldWeapon(MiniCardType::单手武器);
        Card& c = Place(0, k.id);
        // A second card of the kind: the beasts' rage and the deep-sea share act on it.
        Card& other = Place(1, k.id, 50);
        const int otherDamage = other.damage;
        Root().buffMgr.forbid = k.forbidden ? c.mt : MonsterType::None;
        Root().monsFeatTrigger.clear();
        for (int i = 0; i < k.counter; ++i) Root().AddMonsFeatTimes(MaterialFeat::COUNTER);

        NextDraw(k.draw);
        bool fired = false;
        switch (c.mt) {
            case MonsterType::物质种:
                Strike(c, k.source, 3, false);
                fired = Fighter().atkAddRound == 3;
                EXPECT_EQ(Root().GetMonsFeatTimes(MaterialFeat::COUNTER), k.counter + (fired ? 1 : 0));
                break;
            case MonsterType::虫种: {
                Strike(c, k.source, 1, false);
                fired = Root().buffMgr.Contains(WormFeat::POISON);
                if (fired) {
                    ASSERT_FALSE(Root().buffs.empty());
                    EXPECT_FLOAT_EQ(Root().buffs.back()->val, -3);
                }
                Root().buffMgr.RemoveAll(true);
                break;
            }
            case MonsterType::恶魔种:
                Strike(c, k.source, c.hp, true);
                fired = !c.feat->GUIEnd();
                break;
            case MonsterType::深海种:
                fired = Strike(c, k.source, 3, false) == 2;
                EXPECT_EQ(other.hp, fired ? 49 : 50);
                break;
            case MonsterType::野兽种:
                Strike(c, k.source, c.hp, true);
                Frames(40);
                fired = other.damage == otherDamage + 1;
                break;
            case MonsterType::亡灵种:
                c.hp = 0;
                c.cardType = CardType::Used;
                c.feat->AftKillTurn(&c);
                fired = c.hp == 1;
                break;
            default: FAIL();
        }
        EXPECT_EQ(fired, k.fires);
        Frames(40);  // routines end before the next row
    }
}

TEST_F(MonsterTraitsTest, WornWeaponNoticeNamesTheMonsterAndTheWeaponKind) {
    const struct {
        MiniCardType weapon;
        const char* notice;
    } cases[] = {
        {MiniCardType::单手武器, "notice MonsterEffect_1: Walking Anvil dulls your weapon."},
        {MiniCardType::远程武器, "notice MonsterEffect_1_1: Walking Anvil fouls your ammunition."},
        {MiniCardType::法杖, "notice MonsterEffect_1_2: Walking Anvil drains your wand."},
    };
    for (const auto& k : cases) {
        Root().monsFeatTrigger.clear();
        HoldWeapon(k.weapon);
        Card& c = Place(0, WALKING_ANVIL);
        testsupport::LogCapture log;
        NextDraw(1);
        Strike(c, HurtActive::Active, 3, false);
        EXPECT_TRUE(log.Has(k.notice)) << k.notice;
    }
    // Without a weapon nothing is worn and nothing is counted.
    Fighter().weaponId = 0;
    Root().monsFeatTrigger.clear();
    NextDraw(1);
    Strike(Place(0, WALKING_ANVIL), HurtActive::Active, 3, false);
    EXPECT_EQ(Root().GetMonsFeatTimes(MaterialFeat::COUNTER), 0);
}

TEST_F(MonsterTraitsTest, MaterialWearsTheWeaponAtMostThreeTimesARound) {
    HoldWeapon(MiniCardType::法杖, 10);  // a wand: the hit itself wears nothing
    Card& c = Place(0, WALKING_ANVIL, 50);
    for (int i = 0; i < 4; ++i) {
        NextDraw(1);
        Strike(c, HurtActive::Active, 1, false);
    }
    EXPECT_EQ(Fighter().atkAddRound, 7);
    EXPECT_EQ(Root().GetMonsFeatTimes(MaterialFeat::COUNTER), 3);
}

// A strike shared among the other live deep-sea cards, 1 each, in a shuffled
// order, while the struck card keeps at least 1.
TEST_F(MonsterTraitsTest, DeepSeaShareKeepsTheStruckCardAtOneOrMore) {
    const struct {
        int damage, others, goesOn, sharedOut;
    } cases[] = {
        {5, 2, 3, 2},
        {2, 3, 1, 1},
        {4, 4, 1, 3},
        {1, 3, 1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.damage);
        EmptyBoard();
        Card& struck = Place(0, TIDE_CRAB, 50);
        std::vector<Card*> others;
        for (int i = 0; i < k.others; ++i) others.push_back(&Place(i + 1, i % 2 ? KELP_HORROR : DROWNED_SAILOR, 10));
        EXPECT_EQ(Strike(struck, HurtActive::Active, k.damage, false), k.goesOn);
        int taken = 0;
        for (Card* o : others) {
            EXPECT_GE(o->hp, 9);
            taken += 10 - o->hp;
        }
        EXPECT_EQ(taken, k.sharedOut);
        Frames(20);
    }
}

TEST_F(MonsterTraitsTest, DeepSeaHitThroughTheBoardGoesOnBeforeTheArmour) {
    EmptyBoard();
    Card& crab = Place(0, TIDE_CRAB);  // 6 hp, armour 1
    Card& sailor = Place(1, DROWNED_SAILOR);
    Card& horror = Place(2, KELP_HORROR);
    Card& spent = Place(3, DROWNED_SAILOR);
    spent.cardType = CardType::Used;
    crab.FullHitFlow(5, false, false, true, true, HurtActive::Active);
    EXPECT_EQ(crab.hp, 6 - (3 - 1));
    EXPECT_EQ(sailor.hp, sailor.cardData->hpTotal - 1);
    EXPECT_EQ(horror.hp, horror.cardData->hpTotal - 1);
    EXPECT_EQ(spent.hp, spent.cardData->hpTotal);
}

// The rage walks the board in slot order: the first live beast behind the
// curtain and with the notice, then each later one half a second apart.
TEST_F(MonsterTraitsTest, BeastRageWalksTheOtherLiveBeastsInSlotOrder) {
    EmptyBoard();
    Card& boar = Place(0, TUSKED_BOAR, 50);
    Card& anvil = Place(1, WALKING_ANVIL, 50);
    Card& wolf = Place(2, MOOR_WOLF);
    Card& spentBeast = Place(3, TUSKED_BOAR, 50);
    spentBeast.cardType = CardType::Used;
    Card& stag = Place(4, ALPHA_STAG, 50);
    const int boarBefore = boar.damage, stagBefore = stag.damage;
    const int anvilBefore = anvil.damage, spentBefore = spentBeast.damage;

    testsupport::LogCapture log;
    wolf.FullHitFlow(wolf.hp, false, false, true, true, HurtActive::Skill);
    EXPECT_TRUE(log.Has("「野兽种」调用黑幕"));
    Frames(1);
    EXPECT_TRUE(Root().guiBlock);

    std::vector<std::string> order;
    for (int i = 0; i < 60 && order.size() < 2; ++i) {
        Frames(1);
        if (boar.damage != boarBefore && order.empty()) order.push_back("boar");
        if (stag.damage != stagBefore && order.size() == 1) order.push_back("stag");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"boar", "stag"}));
    Frames(40);
    EXPECT_EQ(boar.damage, boarBefore + 1);
    EXPECT_EQ(stag.damage, stagBefore + 1);
    EXPECT_EQ(anvil.damage, anvilBefore);
    EXPECT_EQ(spentBeast.damage, spentBefore);
    EXPECT_TRUE(log.Has("notice MonsterEffect_3: Tusked Boar"));
    EXPECT_FALSE(log.Has("notice MonsterEffect_3: Alpha Stag"));
    EXPECT_TRUE(wolf.feat->GUIEnd());
    EXPECT_FALSE(Root().guiBlock);
}

TEST_F(MonsterTraitsTest, BeastWithoutKinDiesQuietlyAndASecondHitOnTheDeadIsNoNewDeath) {
    EmptyBoard();
    Card& wolf = Place(0, MOOR_WOLF);
    Card& boar = Place(1, TUSKED_BOAR, 50);
    boar.cardType = CardType::Used;
    testsupport::LogCapture log;
    Kill(wolf);
    EXPECT_FALSE(log.Has("「野兽种」调用黑幕"));
    EXPECT_TRUE(wolf.feat->GUIEnd());

    // A dead beast struck again before it is spent rages only once.
    Card& stag = Place(2, ALPHA_STAG, 50);
    Card& wolf2 = Place(3, MOOR_WOLF);
    const int before = stag.damage;
    Strike(wolf2, HurtActive::Active, wolf2.hp, true);
    Strike(wolf2, HurtActive::Active, 1, true);
    Frames(60);
    EXPECT_EQ(stag.damage, before + 1);
}

// Each rising leaves a tenth of the chance: 100 %, then 10 %.
TEST_F(MonsterTraitsTest, UndeadRisesOnceThenAtATenthOfTheChance) {
    Card& c = Place(0, BONE_RATTLER);
    testsupport::LogCapture log;
    Kill(c);
    EXPECT_EQ(c.hp, 1);
    EXPECT_EQ(c.cardType, CardType::魔物);
    EXPECT_TRUE(c.feat->GUIEnd());
    EXPECT_FALSE(Root().guiBlock);
    EXPECT_TRUE(log.Has("notice MonsterEffect_8: Bone Rattler rises again!"));

    const std::shared_ptr<IMonsFeat> risen = c.feat;
    for (int draw : {1001, 1000}) {
        c.hp = 0;
        c.cardType = CardType::Used;
        NextDraw(draw);
        risen->AftKillTurn(&c);
        Frames(20);
        EXPECT_EQ(c.hp, draw == 1000 ? 1 : 0) << draw;
    }
    // A new card of the kind starts again at 100 %.
    Card& fresh = Place(1, BONE_RATTLER);
    fresh.hp = 0;
    fresh.cardType = CardType::Used;
    NextDraw(9999);
    fresh.feat->AftKillTurn(&fresh);
    EXPECT_EQ(fresh.hp, 1);
    Frames(20);
}

// A dying fiend calls an ordinary fiend into its slot, which keeps the spent
// trait; the dead fiend's drop is not given to the slot it fills.
TEST_F(MonsterTraitsTest, DevilSummonsOnceAndTheSlotGetsNoDrop) {
    BattleRoot& r = Root();
    Card& imp = Place(0, IMP);
    const std::shared_ptr<IMonsFeat> trait = imp.feat;
    auto item = Item(POULTICE);
    BattleTestAccess::DropCarriers(r).insert(imp.cardData);
    BattleTestAccess::ItemDrops(r).push_back(item);
    const int counted = BattleTestAccess::AllCardCount(r);

    testsupport::LogCapture log;
    NextDraw(2500);
    Kill(imp, 60);
    EXPECT_TRUE(log.Has("「恶魔种」调用黑幕"));
    EXPECT_TRUE(log.Has("notice MonsterEffect_6"));
    ASSERT_EQ(imp.cardType, CardType::魔物);
    EXPECT_TRUE(imp.cardData->id == IMP || imp.cardData->id == CINDER_FIEND) << imp.cardData->id;
    EXPECT_EQ(imp.hp, imp.cardData->hpTotal);
    EXPECT_EQ(imp.cardData->summon, Summon::Stay);
    EXPECT_EQ(imp.feat, trait);
    EXPECT_TRUE(trait->GUIEnd());
    EXPECT_FALSE(r.guiBlock);
    EXPECT_TRUE(imp.feat->BeforeRecycle(&imp));
    // The drop waits for a later card; nothing was counted for it.
    EXPECT_EQ(BattleTestAccess::ItemDrops(r).size(), 1u);
    EXPECT_EQ(BattleTestAccess::AllCardCount(r), counted);

    // The summoned fiend dies for good.
    testsupport::LogCapture again;
    NextDraw(1);
    Kill(imp);
    EXPECT_EQ(imp.cardType, CardType::Used);
    EXPECT_FALSE(again.Has("调用黑幕"));
}

TEST_F(MonsterTraitsTest, DevilThatSummonedKeepsADealtRecordOutOfThePool) {
    Card& imp = Place(0, IMP);
    Strike(imp, HurtActive::Active, imp.hp, false);
    EXPECT_TRUE(imp.feat->BeforeRecycle(&imp));  // never summoned
    NextDraw(1);
    Strike(imp, HurtActive::Active, imp.hp, true);
    ASSERT_FALSE(imp.feat->GUIEnd());
    EXPECT_FALSE(imp.feat->BeforeRecycle(&imp));
    Frames(60);
}

// No fiend to call (a practice level without summons, or no ordinary fiend in
// the index): the dead fiend stays dead, no curtain, the card is spent as usual.
TEST_F(MonsterTraitsTest, DevilWithNothingToSummonStaysDead) {
    for (bool practice : {true, false}) {
        SCOPED_TRACE(practice ? "practice" : "empty index");
        EnterBattle(practice ? BattleType::Practice : BattleType::Dungeon);
        if (!practice) MonsterFilter::Reset();
        Card& imp = Place(0, IMP);
        auto item = Item(POULTICE);
        BattleTestAccess::DropCarriers(Root()).insert(imp.cardData);
        BattleTestAccess::ItemDrops(Root()).push_back(item);
        testsupport::LogCapture log;
        NextDraw(1);
        Kill(imp, 60);
        EXPECT_FALSE(log.Has("调用黑幕"));
        EXPECT_TRUE(imp.feat->GUIEnd());
        EXPECT_FALSE(Root().guiBlock);
        if (!practice) {
            // Spent as usual: the dead fiend's drop is given.
            EXPECT_TRUE(BattleTestAccess::ItemDrops(Root()).empty());
            EXPECT_EQ(imp.cardData, item);
        }
    }
}

}  // namespace
