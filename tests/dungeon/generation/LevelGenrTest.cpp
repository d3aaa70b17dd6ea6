// Single monsters for the battle's debug entry: uniform over the monster table
// on the free stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dungeon/generation/LevelGenr.h"
#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelGenr, RamOneMonsterDrawsAnyMonsterOnTheFreeStream) {
    const auto& ids = LevelGenr::ALL_MOS_IDS();
    ASSERT_FALSE(ids.empty());
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        const int free = GameContext::ramSeed;
        const int id = LevelGenr::RamOneMonster();
        EXPECT_EQ(GameContext::ramSeed, free + 1);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        drawn.insert(id);
    }
    EXPECT_EQ(drawn.size(), std::set<int>(ids.begin(), ids.end()).size());  // every row can come up
}

TEST(LevelGenr, NoMonsterWithoutRows) {
    ftest::EmptyTables();
    testsupport::LogCapture log;
    EXPECT_EQ(LevelGenr::RamOneMonster(), 0);
    EXPECT_TRUE(log.HasError("no row"));
}

}  // namespace
