// The meta rules on the real content: a new player's stash loads without a
// missing-row line, the practice ladder unlocks difficulty by difficulty, and
// hallow energy climbs the ten levels the level table holds.
#include <gtest/gtest.h>

#include "foundation/cards/MonsterFilter.h"
#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableContent.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/Scene.h"
#include "scene/SceneParts.h"
#include "support/TestWorld.h"

namespace {

class RealContent : public ::testing::Test {
protected:
    void SetUp() override { LocalData::Load(); }
    StashSave& stash() { return *LocalData::stash; }
};

TEST_F(RealContent, NewStashLoadsWithoutAMissingRow) {
    testsupport::LogCapture log;
    LocalData::Load();
    EXPECT_FALSE(log.Has("get field from"));
    EXPECT_TRUE(stash().CheckPassed(1));
    EXPECT_FALSE(stash().CheckPassed(2));
    EXPECT_EQ(stash().GetPassMax(1), -1);
}

TEST_F(RealContent, PassingEveryLevelOfADifficultyUnlocksTheNext) {
    testsupport::LogCapture log;
    for (int d = 1; d <= 3; ++d) {
        stash().practiceData->difficulty = d;
        const int last = d == 3 ? 7 : 19;
        for (int id = 0; id <= last; ++id) {
            const bool unlocked = stash().PassPractice(id, false);
            EXPECT_EQ(unlocked, id == last && d < 3) << "difficulty " << d << " level " << id;
        }
        if (d < 3) {
            EXPECT_TRUE(stash().CheckPassed(d + 1));
        }
    }
    EXPECT_EQ(stash().practiceData->PassedSum(), 48);  // the progress line's fixed total
    EXPECT_FALSE(log.Has("get field from"));
}

TEST_F(RealContent, HallowEnergyClimbsToLevelTen) {
    testsupport::LogCapture log;
    int total = 0;
    for (int lv = 0; lv < 10; ++lv) total += static_cast<int>(ConfigRead::Get<float>("等级经验表", lv, "经验值"));
    stash().money->AddPower(0, total - 1);
    EXPECT_EQ(stash().hallows[0], 9);
    stash().money->AddPower(0, 1 + 500);
    EXPECT_EQ(stash().hallows[0], 10);
    EXPECT_EQ(stash().money->power[0], 500);
    EXPECT_FALSE(log.Has("get field from"));
}

// A start of the game: the scene context loads the saves and builds the
// monster index from the real tables, with no missing row and no error.
TEST(GameStart, OnTheRealContentLogsNoMissingRow) {
    testsupport::LogCapture log;
    {
        engine::Scene::Build build;
        SceneParts::BuildContext();  // the context as the scene makes it, with its creation steps
    }
    ASSERT_NE(GameContext::inst, nullptr);
    EXPECT_TRUE(MonsterFilter::IsReady());
    // every species but the coffers has an ordinary monster; fiends summon one
    for (int sp = 1; sp <= 15; ++sp)
        EXPECT_FALSE(MonsterFilter::GetStrength(static_cast<MonsterType>(sp), false).empty()) << sp;
    EXPECT_FALSE(log.Has("get field from")) << (log.infos.empty() ? "" : log.infos.front());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The packed tables and the packed level configurations agree: every cell
// that names a configuration finds it through the game's own loader.
TEST_F(RealContent, EveryNamedLevelConfigurationLoads) {
    testsupport::LogCapture log;
    int named = 0;
    for (const auto& t : TableSchema::Tables())
        for (const auto& c : t.columns) {
            if (c.kind != tabledb::FieldKind::LevelConfig) continue;
            const int rows = TableContent::Open().GetTable(t.name).RowCount();
            for (int i = 0; i < rows; ++i) {
                const auto ref = ConfigRead::GetByIdx<tabledb::LevelConfigRef>(t.name, i, c.name);
                if (ref.name.empty()) continue;
                ++named;
                EXPECT_NE(Config::LvConfigs::Get(ref), nullptr) << t.name << " row " << i << " " << c.name << " " << ref.name;
            }
        }
    EXPECT_GT(named, 60);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
