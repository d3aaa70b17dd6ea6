// What the runes roll, and what of it the saves keep.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/runes/RuneTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/StashSave.h"
#include "foundation/saves/StoredForm.h"
#include "foundation/saves/UnknownRune.h"
#include "support/TestWorld.h"

namespace {

using runetest::ValuesOf;

// A run rune's roll: val from min to max (float classes: / 100), a kind or not.
struct RunRoll {
    const char* cls;
    // Both ends are included. For a float class they count hundredths, so 10 to 20 means 0.10 to
    // 0.20.
    int min, max;
    bool isFloat;
    // True when the rune also rolls a monster kind into mtVal.
    bool kind;
};

const RunRoll RUN_ROLLS[] = {
    {"adcbuff_1_1", 2, 6, false, false},  {"adcbuff_1_2", 1, 2, false, false},
    {"adcbuff_1_3", 1, 2, false, false},  {"adcbuff_1_4", 2, 10, false, false},
    {"adcbuff_1_5", 3, 10, false, false}, {"adcbuff_1_6", 1, 3, false, false},
    {"adcbuff_1_7", 10, 20, true, false}, {"adcbuff_2_1", 1, 6, false, false},
    {"adcbuff_2_2", 1, 6, false, false},  {"adcbuff_2_3", 1, 5, false, false},
    {"adcbuff_2_4", 1, 5, false, false},  {"adcbuff_2_5", 1, 3, false, false},
    {"adcbuff_2_6", 10, 30, true, false}, {"adcbuff_3_1", 1, 3, false, true},
    {"adcbuff_3_2", 1, 3, false, false},  {"adcbuff_3_3", 1, 2, false, false},
    {"adcbuff_3_4", 1, 5, false, false},  {"adcbuff_3_5", 1, 5, true, false},
    {"adcbuff_3_7", 1, 3, false, true},
};

// The fixed counter makes the 300 rolls the same on each run, so a pass or failure can be
// repeated. A new rune is made for each roll, so no value is carried over from the one before.
TEST(RunRuneRolls, EveryValueStaysInItsRangeAndBothEndsComeUp) {
    for (const RunRoll& c : RUN_ROLLS) {
        SCOPED_TRACE(c.cls);
        GameContext::ramSeed = 4321;
        std::set<int> vals, kinds;
        for (int i = 0; i < 300; ++i) {
            auto rune = ContentRegistry::Create<IRune>(c.cls);
            ASSERT_TRUE(rune);
            rune->GenrVals(-1);
            auto v = ValuesOf(*rune);
            int drawn = 0;
            if (c.isFloat) {
                drawn = static_cast<int>(std::lround(v.floats.at("val") * 100));
                // Compared exactly, not nearly: the stored float must be the very one that
                // dividing a whole number by 100 gives.
                ASSERT_EQ(v.floats.at("val"), static_cast<float>(drawn) / 100.f);  // whole hundredths
            } else {
                drawn = v.ints.at("val");
            }
            vals.insert(drawn);
            if (c.kind) kinds.insert(v.ints.at("mtVal"));
        }
        // The set is sorted, so its first and last entries are the extremes. Matching them to min
        // and max proves the range and shows that both ends occur; gaps in between would not be
        // noticed.
        EXPECT_EQ(*vals.begin(), c.min);
        EXPECT_EQ(*vals.rbegin(), c.max);
        if (c.kind) {
            EXPECT_EQ(*kinds.begin(), 1);    // 物质种
            EXPECT_EQ(*kinds.rbegin(), 14);  // 古龙种: never a trap monster or a chest
        }
    }
}

TEST(RunRuneRolls, TheRunesWithoutAValueDrawNothing) {
    for (const char* cls : {"adcbuff_2_7", "adcbuff_3_6"}) {
        auto rune = ContentRegistry::Create<IRune>(cls);
        ASSERT_TRUE(rune) << cls;
        // A draw from the free stream moves this counter, so finding it still at 10 shows that
        // none was made.
        GameContext::ramSeed = 10;
        rune->GenrVals(-1);
        EXPECT_EQ(GameContext::ramSeed, 10) << cls;
        EXPECT_TRUE(ValuesOf(*rune).names.empty()) << cls;
    }
}

// The five values of each stone by level.
struct StoneLevels {
    int cid;
    // Indexed by level, 0 to 4. Whole-number stones are listed as floats too and cast back when
    // compared.
    std::vector<float> values;  // empty: stones 12 and 13 keep no value
};

const StoneLevels STONES[] = {
    {1, {1, 2, 3, 4, 5}},
    {2, {1, 2, 3, 4, 5}},
    {3, {5, 10, 15, 20, 25}},
    {4, {0.03f, 0.06f, 0.09f, 0.12f, 0.15f}},
    {5, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f}},
    {6, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {7, {10, 20, 30, 40, 50}},
    {8, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f}},
    {9, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {10, {1, 2, 3, 4, 5}},
    {11, {1, 2, 3, 4, 5}},
    {12, {}},
    {13, {}},
    {14, {0.10f, 0.15f, 0.20f, 0.25f, 0.30f}},
};

// The levels are taken in rising order on one rune, so it stands at 4 when the loop ends.
// GenrVals(-1) must then keep that level instead of storing -1.
TEST(StoneRuneValues, EachLevelGivesItsValueAndMinusOneKeepsTheLevel) {
    for (const StoneLevels& s : STONES) {
        const std::string cls = "tzbuff_" + std::to_string(s.cid);
        SCOPED_TRACE(cls);
        auto rune = ContentRegistry::Create<IRune>(cls);
        ASSERT_TRUE(rune);
        const int seed = GameContext::ramSeed;
        for (int lv = 0; lv <= 4; ++lv) {
            rune->GenrVals(lv);
            auto v = ValuesOf(*rune);
            EXPECT_EQ(v.ints.at("lv"), lv);
            if (s.values.empty())
                EXPECT_FALSE(v.ints.count("val") || v.floats.count("val"));
            else if (v.floats.count("val"))
                EXPECT_EQ(v.floats.at("val"), s.values[static_cast<size_t>(lv)]);
            else
                EXPECT_EQ(v.ints.at("val"), static_cast<int>(s.values[static_cast<size_t>(lv)]));
        }
        rune->GenrVals(-1);
        EXPECT_EQ(ValuesOf(*rune).ints.at("lv"), 4);
        EXPECT_EQ(GameContext::ramSeed, seed);  // a stone's values are fixed, not drawn
    }
}

TEST(StoneRuneValues, ALevelOutsideTheListsReadsTheNearestEndAndIsLogged) {
    testsupport::LogCapture log;
    auto rune = ContentRegistry::Create<IRune>("tzbuff_3");
    // The list has five entries, for levels 0 to 4, so level 9 reads the last one, 25.
    rune->GenrVals(9);  // a tampered stash
    auto v = ValuesOf(*rune);
    EXPECT_EQ(v.ints.at("lv"), 9);  // kept, so the stash is written back as read
    EXPECT_EQ(v.ints.at("val"), 25);
    EXPECT_TRUE(log.HasError("tzbuff_3: level 9"));
}

// Every class with what it rolled, written with the stash and read back.
TEST(RuneStoredForm, EveryClassKeepsItsRolledValuesAndGetsItsConstantsBack) {
    StashSave stash;
    GameContext::ramSeed = 99;
    for (int cid = 1; cid <= 14; ++cid) {
        auto rune = ContentRegistry::Create<IRune>("tzbuff_" + std::to_string(cid));
        ASSERT_TRUE(rune) << cid;
        rune->GenrVals(3);
        stash.runes.push_back(rune);
    }
    for (const RunRoll& c : RUN_ROLLS) stash.runes.push_back(ContentRegistry::Create<IRune>(c.cls));
    for (const char* cls : {"adcbuff_2_7", "adcbuff_3_6"}) stash.runes.push_back(ContentRegistry::Create<IRune>(cls));
    for (auto& rune : stash.runes) {
        // The stones got level 3 above and must not be rolled again; only the run runes draw here.
        if (rune->ClassName().starts_with("adcbuff_")) rune->GenrVals(-1);
        // Kinds and cooldowns as a battle leaves them.
        runetest::StoredValues set;
        // Store hands each field over by reference, so this pass writes 7 and 4 into the rune
        // wherever it has an int field of that name, and skips the names it lacks. A fresh cd is
        // 0, so a save that dropped it would not match.
        set.setInts = {{"mtVal", 7}, {"cd", 4}};
        rune->Store(set);
    }

    auto back = StoredForm::Read<StashSave>(StoredForm::Write(stash));
    ASSERT_TRUE(back);
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(back->runes.size(), stash.runes.size());
    for (size_t i = 0; i < stash.runes.size(); ++i) {
        IRune& was = *stash.runes[i];
        IRune& is = *back->runes[i];
        SCOPED_TRACE(was.ClassName());
        EXPECT_EQ(is.ClassName(), was.ClassName());
        EXPECT_FALSE(dynamic_cast<UnknownRune*>(&is));
        EXPECT_EQ(ValuesOf(is), ValuesOf(was));
        // The constructor's tuning is back: the texts come out the same.
        EXPECT_EQ(is.GetDesc(), was.GetDesc());
    }
}

TEST(RuneStoredForm, EachFamilyWritesOnlyItsOwnFields) {
    struct Case {
        const char* cls;
        std::vector<std::string> fields;
    };
    // The names are compared as a list, so their order counts as well as their presence. The
    // written text below depends on that order.
    const Case cases[] = {
        {"tzbuff_1", {"lv", "val"}},  {"tzbuff_4", {"lv", "val"}},       {"tzbuff_10", {"lv", "val", "mtVal"}},
        {"tzbuff_12", {"lv", "cd"}},  {"adcbuff_1_7", {"val"}},          {"adcbuff_3_7", {"val", "mtVal"}},
        {"adcbuff_3_6", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuesOf(*ContentRegistry::Create<IRune>(c.cls)).names, c.fields) << c.cls;

    auto stone = ContentRegistry::Create<IRune>("tzbuff_13");
    stone->GenrVals(2);
    StashSave stash;
    stash.runes.push_back(stone);
    // The exact text is checked: level 2 and an unused cooldown of 0, with no val, since this
    // stone does not keep one.
    EXPECT_NE(StoredForm::Write(stash).find(R"("runes":[{"$type":"tzbuff_13, Kestrelmoor","lv":2,"cd":0}])"),
              std::string::npos);
}

TEST(RuneStoredForm, TheRunsRuneComesBackWithTheRun) {
    CacheSave cache;
    GameContext::ramSeed = 5;
    // This class rolls both an amount and a kind, so the comparison at the end covers two stored
    // fields.
    cache.runes->cur = ContentRegistry::Create<IRune>("adcbuff_3_1");
    cache.runes->cur->GenrVals(-1);
    auto back = StoredForm::Read<CacheSave>(StoredForm::Write(cache));
    ASSERT_TRUE(back && back->runes->cur);
    EXPECT_EQ(back->runes->cur->ClassName(), "adcbuff_3_1");
    EXPECT_EQ(ValuesOf(*back->runes->cur), ValuesOf(*cache.runes->cur));
}

}  // namespace
