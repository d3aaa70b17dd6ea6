// The two random streams: every draw is a pure function of its counter. The
// values are golden: every machine must draw them, so they never change.
#include <gtest/gtest.h>

#include "foundation/helpers/G.h"

namespace {

TEST(RandomStreams, OrderDrawsUseTheCounterPlusOne) {
    GameContext::next = 100;
    int a = G::RamOrder(1, 11);
    int b = G::RamOrder(1, 11);
    EXPECT_EQ(GameContext::next, 102);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 8);
    GameContext::next = 100;
    int a2 = G::RamOrder(1, 11);
    int b2 = G::RamOrder(1, 11);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
}

TEST(RandomStreams, FreeDrawsMoveOnlyTheFreeCounter) {
    GameContext::ramSeed = 1'766'750'400;
    GameContext::next = 5;
    int v = G::Ram(0, 100);
    EXPECT_EQ(v, 66);
    EXPECT_FLOAT_EQ(G::Ram(0.01f, 0.05f), 0.0368550569f);
    EXPECT_EQ(GameContext::ramSeed, 1'766'750'402);
    EXPECT_EQ(GameContext::next, 5);
    EXPECT_EQ(G::Ram(0, 0), 0);
}

TEST(RandomStreams, SeededDrawsLeaveBothCounters) {
    GameContext::next = 7;
    GameContext::ramSeed = 9;
    EXPECT_EQ(G::RamOrder(555, 0, 1000), 642);
    EXPECT_EQ(G::RamFixed(0, 1000, 555), 642);
    EXPECT_EQ(GameContext::next, 7);
    EXPECT_EQ(GameContext::ramSeed, 9);
}

TEST(RandomStreams, CountersWrapLikeThirtyTwoBitIntegers) {
    GameContext::ramSeed = std::numeric_limits<int>::max();
    G::Ram(0, 10);
    EXPECT_EQ(GameContext::ramSeed, std::numeric_limits<int>::min());
}

TEST(RandomStreams, SeededShuffleUsesOneSeedPerItem) {
    std::vector<int> list{0, 1, 2, 3};
    int seed = 10;
    G::ListRandom(list, seed);
    EXPECT_EQ(seed, 14);
    EXPECT_EQ(list, (std::vector<int>{2, 0, 3, 1}));

    std::vector<int> empty;
    G::ListRandom(empty, seed);
    EXPECT_EQ(seed, 14);
}

TEST(RandomStreams, FreeShuffleAndCopy) {
    std::vector<int> src{1, 2, 3, 4, 5, 6};
    GameContext::ramSeed = 40;
    auto shuffled = G::ListRandomCopy(src);
    EXPECT_EQ(src, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shuffled, (std::vector<int>{4, 6, 3, 5, 1, 2}));
    EXPECT_EQ(GameContext::ramSeed, 46);
    std::vector<int> again = src;
    GameContext::ramSeed = 40;
    G::ListRandom(again);
    EXPECT_EQ(again, shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), src.begin()));
}

TEST(WeightedPick, DrawBoundaries) {
    // Weights 5, 3, 2: draws 6..10 the first, 3..5 the second, 1..2 the third.
    std::vector<int> w{5, 3, 2};
    int expect[] = {-1, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(G::WeightedIndex(w, r), expect[r]) << r;
    // A zero weight is never picked; nothing from an empty list or zero total.
    std::vector<int> z{0, 4, 0, 1};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(G::WeightedIndex(z, r), r == 1 ? 3 : 1) << r;
    EXPECT_EQ(G::WeightedIndex({}, 1), -1);
    EXPECT_EQ(G::WeightedIndex({0, 0}, 1), -1);
}

TEST(WeightedPick, DrawsOnTheOrderStream) {
    GameContext::next = 20;  // the draw at 21 is 5, which picks the second weight
    EXPECT_EQ(G::RamOrderWeighted({5, 3, 2}), 1);
    EXPECT_EQ(GameContext::next, 21);
}

}  // namespace
