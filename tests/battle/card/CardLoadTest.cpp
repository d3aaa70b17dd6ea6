// Loading a board slot from a card identifier, its trait, the true-monster
// test and the frozen state's effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "battle/BattleFixture.h"
#include "battle/card/BattleFakes.h"
#include "battle/card/MonFeatCreator.h"
#include "platform/engine/Scene.h"

namespace {

using namespace battletest;

// The tests here load into the single card of slot 0. References such as jelly, chest and knife
// therefore name one object, and the checks on a card have to come before the next Load. The
// battle under them is an empty dungeon, set up with the screen shown.
class CardLoad : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Root().Init(BattleType::Dungeon, {}, MAELIS, -1, -1, nullptr, -1);
        ShowScreen();
        Frames(1);
    }
    // Gives the slot its battle and its data before Reset, which gets the identifier, whether the
    // kind is 魔物, the hit points and whether to keep the trait. An item such as POULTICE passes
    // false for the second argument.
    Card& Load(const CardDataPtr& data, bool jumpFeat = false) {
        Card& c = Slot(0);
        c.root = &Root();
        c.cardData = data;
        c.Reset(data->id, data->type == CardType::魔物, data->hp, jumpFeat);
        return c;
    }
    static std::string Text(Card& c, const std::string& panel, const std::string& key) {
        return c.texts.get(panel)->Get(key)->text;
    }
};

TEST_F(CardLoad, EachKindFillsItsFace) {
    Card& jelly = Load(Monster(BOG_JELLY));
    EXPECT_EQ(jelly.cardType, CardType::魔物);
    EXPECT_EQ(jelly.mt, MonsterType::史莱姆种);
    EXPECT_EQ(jelly.hp, 4);
    EXPECT_EQ(jelly.damage, 1);
    EXPECT_EQ(Text(jelly, "monster_elite", "hp"), "4");
    EXPECT_EQ(Text(jelly, "monster_elite", "val"), "1");

    Card& chest = Load(Monster(30002));
    EXPECT_EQ(chest.boxType, BoxType::Silver);
    EXPECT_EQ(Text(chest, "box", "cost"), "x3");

    Card& poultice = Load(Item(POULTICE));
    EXPECT_EQ(poultice.cardType, CardType::治疗);
    EXPECT_EQ(poultice.mt, MonsterType::None);
    EXPECT_EQ(Text(poultice, "heal_single", "val"), "8");
    EXPECT_EQ(Text(poultice, "heal_single", "desc"), "恢复");

    Card& knife = Load(Item(HEDGE_KNIFE));
    EXPECT_EQ(knife.cardType, CardType::武器);
    EXPECT_EQ(Text(knife, "weapon", "val"), "2");
    EXPECT_EQ(Text(knife, "weapon", "dur"), "4");
    EXPECT_EQ(Text(knife, "weapon", "descDur"), "耐久");
}

TEST_F(CardLoad, AnUnknownIdentifierOnlyResetsTheFlags) {
    Card& c = Load(Monster(BOG_JELLY));
    c.debuffed = true;
    c.damageAddit = 3;
    auto ghost = std::make_shared<CardData>();
    ghost->id = 99999;
    c.cardData = ghost;
    // Reset is called directly with 9 hit points, while the slot still holds the jelly's 4. The
    // check for 4 below shows that an unknown identifier leaves even the passed hit points unused.
    c.Reset(99999, true, 9, false);
    EXPECT_EQ(c.cardId, 99999);
    EXPECT_FALSE(c.debuffed);
    EXPECT_EQ(c.damageAddit, 0);
    EXPECT_EQ(c.cardType, CardType::魔物);  // the rest stays as it was
    EXPECT_EQ(c.hp, 4);
    EXPECT_EQ(c.mt, MonsterType::史莱姆种);
}

TEST_F(CardLoad, TheTraitIsMadeUnlessKeptAndNeverWhileTraitsAreOff) {
    battlefakes::Trace t;
    std::shared_ptr<battlefakes::RecordingTrait> made;
    // Install hands back the creator it replaces, and the end of the test puts that one back
    // because this lambda refers to locals of the test.
    auto prev = MonFeatCreator::Install(
        [&](Card&) { return made = std::make_shared<battlefakes::RecordingTrait>(&t); });

    Card& c = Load(Monster(BOG_JELLY));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(c.feat, made);
    EXPECT_EQ(made->beforeTurns, 1);

    auto kept = made;
    // A different monster with the jump flag set keeps the very same trait object. Its beforeTurns
    // stays at 1, so a kept trait is not told a second time.
    Load(Monster(MOOR_WOLF), true);
    EXPECT_EQ(c.feat, kept);
    EXPECT_EQ(kept->beforeTurns, 1);

    Root().mFeatSwitch = false;
    Load(Monster(MOOR_WOLF));
    // typeid compares the exact dynamic type, so a class derived from NullMonFeat would fail here.
    // The recording creator is still installed, which shows that the switch goes before it.
    EXPECT_EQ(typeid(*c.feat), typeid(NullMonFeat));
    MonFeatCreator::Install(std::move(prev));
}

TEST_F(CardLoad, ATrueMonsterIsNeitherATrapMonsterNorAChest) {
    struct Case {
        int id;
        bool spent;
        bool alive, any;  // IsMon(true), IsMon(false)
    };
    for (const Case& k : {Case{BOG_JELLY, false, true, true}, Case{BOG_JELLY, true, false, true},
                          Case{11501, false, false, false}, Case{30001, false, false, false},
                          Case{POULTICE, false, false, false}}) {
        Card& c = Load(k.id < 100000 ? Monster(k.id) : Item(k.id));
        // Marked after Load, since loading sets cardType anew. A spent jelly then fails
        // IsMon(true) but still passes IsMon(false), because its identity is unchanged.
        if (k.spent) c.cardType = CardType::Used;
        EXPECT_EQ(c.IsMon(true), k.alive) << k.id;
        EXPECT_EQ(c.IsMon(false), k.any) << k.id;
    }
}

TEST_F(CardLoad, TheFrozenStateShowsItsIceUntilItEnds) {
    Card& c = Load(Monster(BOG_JELLY));
    // Frozen is added twice on purpose: the count of children named "Frozen" must stay at 1, so a
    // repeated state does not stack a second ice object.
    c.AddState(CardState::Frozen);
    c.AddState(CardState::Frozen);
    int ice = 0;
    for (engine::SceneObject* ch : c.Owner()->Children()) ice += ch->Name() == "Frozen";
    EXPECT_EQ(ice, 1);
    Frames(5);
    c.RmState(CardState::Frozen);
    EXPECT_FALSE(c.states.contains(CardState::Frozen));
    Frames(5);
    EXPECT_EQ(c.Owner()->Find("Frozen"), nullptr);  // its tween "out" took it away

    c.AddState(CardState::Frozen);
    // Clearing all states has to take the ice away just as RmState does. The state set is empty at
    // once, while the object gets a few frames to go.
    c.ClearAllState();
    EXPECT_TRUE(c.states.empty());
    Frames(5);
    EXPECT_EQ(c.Owner()->Find("Frozen"), nullptr);
}

}  // namespace
