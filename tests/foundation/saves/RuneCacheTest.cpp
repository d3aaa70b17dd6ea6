// A new run rune: drawn from its group of the rune table on the free stream,
// made by class name, its values rolled; none for an empty group or a name
// without a class.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/RuneCache.h"

namespace {

std::vector<std::string> Group(int k) {
    std::vector<std::string> ids;
    for (int n = 1; n <= 7; ++n) ids.push_back("adcbuff_" + std::to_string(k + 1) + "_" + std::to_string(n));
    return ids;
}

TEST(RuneCache, RamRuneDrawsFromItsGroupOnTheFreeStream) {
    ftest::ScopedRunes registered(Group(1));
    RuneCache cache;
    const int next = GameContext::next = 900;
    const int free = GameContext::ramSeed = 4000;
    auto rune = cache.RamRune(1);
    ASSERT_TRUE(rune);
    const auto ids = Group(1);
    EXPECT_NE(std::find(ids.begin(), ids.end(), rune->ClassName()), ids.end()) << rune->ClassName();
    auto& made = static_cast<ftest::TestRune&>(*rune);
    EXPECT_EQ(made.genrs, 1);
    EXPECT_EQ(made.lv, -1);
    EXPECT_EQ(GameContext::ramSeed, free + 1);
    EXPECT_EQ(GameContext::next, next);
    // The same free counter draws the same rune; every call makes a new object.
    GameContext::ramSeed = free;
    auto again = cache.RamRune(1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ClassName(), rune->ClassName());
    EXPECT_NE(again, rune);
}

TEST(RuneCache, NoRuneForAnEmptyGroupOrAMissingClass) {
    RuneCache cache;
    const int free = GameContext::ramSeed = 4000;
    EXPECT_FALSE(cache.RamRune(5));
    EXPECT_EQ(GameContext::ramSeed, free);  // no draw without a row
    auto none = ftest::ScopedRunes::Without(Group(0));
    EXPECT_FALSE(cache.RamRune(0));
}

}  // namespace
