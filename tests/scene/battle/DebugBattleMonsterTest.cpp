// The battle's debug entry draws its monster through the hook the scene fills
// with the dungeon layer's draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/entry/BattleDebug.h"
#include "dungeon/generation/LevelGenr.h"
#include "scene/SceneTestUtil.h"

namespace {

TEST(BattleScreenPart, DebugEntryDrawsAnyMonster) {
    BattleDebug::ramOneMonster = {};
    scenetest::Start(1);
    ASSERT_TRUE(BattleDebug::ramOneMonster);
    const int id = BattleDebug::ramOneMonster();
    const auto& ids = LevelGenr::ALL_MOS_IDS();
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

}  // namespace
