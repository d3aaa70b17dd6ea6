// The runes' names and descriptions on the game's own rune table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/buffs/Buff.h"
#include "content/buffs/RuneMarkBuffs.h"
#include "content/runes/RunRunes.h"
#include "content/runes/RuneTestUtil.h"
#include "content/runes/StoneRunes.h"

namespace {

using runetest::Make;

struct TextCase {
    const char* cls;
    // Puts the rune into a known state before its texts are read. Null for a rune that shows no
    // value.
    std::function<void(IRune&)> set;
    const char* name;
    const char* desc;
};

// Wraps a setter for one concrete class so that it fits the table's common signature. T must be
// written out, since it cannot be deduced from a lambda. The cast is by reference, so a rune of
// another class throws std::bad_cast instead of being skipped.
template <class T>
std::function<void(IRune&)> Set(std::function<void(T&)> f) {
    return [f](IRune& r) { f(dynamic_cast<T&>(r)); };
}

TEST(RuneTexts, NamesAndDescriptionsShowTheValuesAsThePlayerReadsThem) {
    // Levels are stored from 0 and shown from 1: GenrVals(1) reads as Lv.2. The stored value is
    // not always the number shown either: val 4 of adcbuff_1_1 reads as +20 health, five for each
    // point, and val 3 of adcbuff_1_4 as +30 stamina.
    const TextCase cases[] = {
        {"tzbuff_3", Set<tzbuff_3>([](auto& r) { r.GenrVals(1); }), "Heart Stone Lv.2",
         "Your challenger's maximum health +10."},
        // A float stone shows its value × 100, without the float's tail.
        {"tzbuff_4", Set<tzbuff_4>([](auto& r) { r.GenrVals(4); }), "Edge Stone Lv.5",
         "Your challenger's critical chance +15%."},
        {"tzbuff_8", Set<tzbuff_8>([](auto& r) { r.GenrVals(2); }), "Thrift Stone Lv.3",
         "A 15% chance that a skill costs nothing in the challenge."},
        // Stones 12 and 13 show the cooldown of their level.
        {"tzbuff_12", Set<tzbuff_12>([](auto& r) { r.GenrVals(0); }), "Bulwark Stone Lv.1",
         "Now and then a shield takes the place of a coming monster; it waits 9 rounds after each."},
        {"tzbuff_13", Set<tzbuff_13>([](auto& r) { r.GenrVals(4); }), "Armoury Stone Lv.5",
         "Now and then a weapon takes the place of a coming monster; it waits 5 rounds after each."},
        {"adcbuff_1_1", Set<adcbuff_1_1>([](auto& r) { r.val = 4; }), "Rune of Heart",
         "Your maximum health +20 this battle."},
        {"adcbuff_1_4", Set<adcbuff_1_4>([](auto& r) { r.val = 3; }), "Rune of Wind",
         "Your maximum stamina +30, and you start the battle rested."},
        {"adcbuff_1_7", Set<adcbuff_1_7>([](auto& r) { r.val = 0.13f; }), "Rune of Sting",
         "Your critical chance +13%."},
        {"adcbuff_3_5", Set<adcbuff_3_5>([](auto& r) { r.val = 0.03f; }), "Rune of Doom",
         "A 3% chance that your strike slays a monster outright, half that against elites."},
        // The kind by its display name, not by its enumeration's.
        {"adcbuff_3_1", Set<adcbuff_3_1>([](auto& r) { r.val = 2, r.mtVal = 3; }), "Rune of the Hunt",
         "Your strikes on the Beasts kind deal 2 more damage."},
        {"adcbuff_3_7", Set<adcbuff_3_7>([](auto& r) { r.val = 1, r.mtVal = 14; }), "Rune of the Ward",
         "Hits from the Elder Wyrms kind deal 1 less damage."},
        {"adcbuff_2_7", nullptr, "Rune of Plenty",
         "At the start of a battle one of your item cards is copied into the deck."},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.cls);
        auto rune = Make<IRune>(c.cls);
        // Stops the whole test, not just this case, because the lines below dereference the rune.
        ASSERT_TRUE(rune);
        if (c.set) c.set(*rune);
        EXPECT_EQ(rune->GetName(), c.name);
        EXPECT_EQ(rune->GetDesc(), c.desc);
    }
}

TEST(RuneTexts, TheKindIconsTellTheKindByItsDisplayName) {
    // The record carries nothing but its id here, so the kind and the amount in the text must come
    // from the fields of the mark itself.
    Buffs::Buff record;
    record.id = "buff30002";
    Buffs::buff30002 mark;
    mark.mtVal = 14;
    mark.val = 4;
    EXPECT_EQ(mark.GetDesc(record), "Hits from the Elder Wyrms kind deal 4 less damage this round.");
}

}  // namespace
