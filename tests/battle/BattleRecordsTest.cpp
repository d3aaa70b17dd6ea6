// The battle's classes copy into and out of the stored records, and the trait
// factories give the null traits unless the content layer installed a maker.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "battle/buffs/Buff.h"
#include "battle/card/Card.h"
#include "battle/card/MonFeatCreator.h"
#include "battle/player/Player.h"
#include "battle/player/WeaponFactory.h"
#include "platform/engine/Scene.h"

namespace {

// Takes a record, changes the fighter, then restores a second fighter from the record. The change
// from 17 to 1 in between shows that the record holds its own hp rather than a view of the
// fighter's.
TEST(BattleRecords, TheFighterCopiesIntoAndOutOfItsRecord) {
    Player p;
    p.hp = 17;
    p.hpTotal = 40;
    p.weaponId = 100001;
    p.weaponType = MiniCardType::单手武器;
    p.wCd = std::make_shared<CardData>();
    p.crystal(35);
    p.initBySkills = true;

    PlayerRecordPtr rec = p.ToRecord();
    EXPECT_EQ(typeid(*rec), typeid(PlayerRecord));  // a plain record, without the run-time links
    p.hp = 1;
    EXPECT_EQ(rec->hp, 17);
    EXPECT_EQ(rec->crystal(), 35);
    // Comparing shared pointers tests identity, so an equal copy of the card data would fail here.
    EXPECT_EQ(rec->wCd, p.wCd);  // equipment records by reference
    EXPECT_TRUE(rec->initBySkills);

    Player back;
    // Restores from the record and not from p, whose hp is now 1, so 17 can only have come through
    // the record.
    back.Clone(*rec);
    EXPECT_EQ(back.hp, 17);
    EXPECT_EQ(back.hpTotal, 40);
    EXPECT_EQ(back.crystal(), 35);
    EXPECT_EQ(back.weaponType, MiniCardType::单手武器);
}

// Each field gets a value of its own, and val is negative so that a lost sign would show.
TEST(BattleRecords, ABuffCopiesOutToAPlainRecord) {
    Buffs::Buff b;
    b.id = "buff10003";
    b.round = 3;
    b.val = -3;
    b.layer = 2;
    b.used = true;
    std::shared_ptr<Buffs::BuffRecord> rec = b.ToRecord();
    EXPECT_EQ(typeid(*rec), typeid(Buffs::BuffRecord));
    EXPECT_EQ(rec->id, b.id);
    EXPECT_EQ(rec->round, 3);
    EXPECT_EQ(rec->val, -3);
    EXPECT_EQ(rec->layer, 2);
    EXPECT_TRUE(rec->used);
}

// A trait the test can tell from the null one by its type; the test itself calls neither method.
class CountingWeapon : public IWeaponFeat {
public:
    void OnUsed(Player*) override {}
    void BeforeUse(Player*, int& damage, HurtActive) override { damage = 99; }
};

TEST(BattleRecords, TheFactoriesGiveNullTraitsUnlessAMakerIsInstalled) {
    // Install hands back the maker it replaces. Both are kept, because makers outlive a single
    // test and later tests may need the ones that were there.
    auto oldWeapon = WeaponFactory::Install({});
    auto oldMon = MonFeatCreator::Install({});
    Card& anyCard = *engine::Scene::Create("slot")->AddComponent<Card>();

    EXPECT_NE(std::dynamic_pointer_cast<NullWeaponFeat>(WeaponFactory::Create(MiniCardType::法杖)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NullMonFeat>(MonFeatCreator::Create(anyCard)), nullptr);

    WeaponFactory::Install([](MiniCardType ct) -> std::shared_ptr<IWeaponFeat> {
        if (ct == MiniCardType::法杖) return std::make_shared<CountingWeapon>();
        return nullptr;  // a kind without a trait
    });
    EXPECT_NE(std::dynamic_pointer_cast<CountingWeapon>(WeaponFactory::Create(MiniCardType::法杖)), nullptr);
    // The maker returns nullptr for this kind, and the factory still has to answer with a null
    // trait instead of an empty pointer.
    EXPECT_NE(std::dynamic_pointer_cast<NullWeaponFeat>(WeaponFactory::Create(MiniCardType::单手武器)), nullptr);

    // The checks above are all EXPECT, which does not leave the test on failure, so the old makers
    // are put back even then.
    WeaponFactory::Install(oldWeapon);
    MonFeatCreator::Install(oldMon);
}

}  // namespace
