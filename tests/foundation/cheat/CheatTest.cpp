// The developer codes of the cheat field, on small tables made in the test.
#include <gtest/gtest.h>

#include <string>

#include "foundation/FoundationTestUtil.h"
#include "foundation/cheat/Cheat.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/tabledb/StableIds.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

// The four codes start with different digits, so none is a prefix of another and typing one cannot
// pass through a second on the way. The tests that expect exactly one notice depend on this.
const std::string PRACTICE = "1234567890123";
const std::string POWER = "9876543210987";
const std::string CRYSTAL = "55555555555555";
const std::string DEBRIS = "777777777777777";

class CheatTest : public ::testing::Test {
protected:
    // Fills the tables and the code settings, then loads the saves, and adds the component last,
    // so it starts with everything in place. Its object has no input field; most tests call
    // OnEditEnd directly.
    void SetUp() override {
        _db = ftest::EmptyTables();
        // Level 1 has difficulties 1 and 2, level 2 only 2, level 3 only 1, level 4 all three.
        struct Lv {
            int id;
            bool d1, d2, d3;
        } levels[] = {{1, true, true, false}, {2, false, true, false}, {3, true, false, false}, {4, true, true, true}};
        for (const Lv& lv : levels) {
            auto& r = Add("关卡表", "lv" + std::to_string(lv.id));
            r.Set<int32_t>("ID", lv.id);
            bool has[] = {lv.d1, lv.d2, lv.d3};
            // Difficulties count from 1 and the array from 0. A level gets a configuration column
            // only for difficulties it has: level 2 gets just the second one, "lv_2_2".
            for (int d = 1; d <= 3; ++d)
                if (has[d - 1])
                    r.Set<tabledb::LevelConfigRef>("关卡配置" + std::to_string(d),
                                                   {"lv_" + std::to_string(lv.id) + "_" + std::to_string(d)});
        }
        for (int lv = 0; lv < 10; ++lv) {
            auto& r = Add("等级经验表", "l" + std::to_string(lv));
            r.Set<int32_t>("ID", lv);
            r.Set<float>("经验值", 1'000'000.0f);
        }
        // Granting a code shows this notice, and TypeCountingNotices recognises a grant by its ID
        // in the log.
        auto& notice = Add("通知表", "Debug_1");
        notice.Set<std::string>("ID", "Debug_1");
        notice.Set<std::string>("内容", "debug granted");
        engine::Settings::SetString(Cheat::PRACTICE_CODE_SETTING, PRACTICE);
        engine::Settings::SetString(Cheat::POWER_CODE_SETTING, POWER);
        engine::Settings::SetString(Cheat::CRYSTAL_CODE_SETTING, CRYSTAL);
        engine::Settings::SetString(Cheat::DEBRIS_CODE_SETTING, DEBRIS);
        LocalData::Load();
        cheat = engine::Scene::Create("ipt_cheat")->AddComponent<Cheat>();
    }
    tabledb::Row& Add(std::string_view table, std::string name) {
        return ftest::AddRow(*_db, table, std::move(name));
    }
    // Types text one character at a time, as the field reports each change.
    int TypeCountingNotices(const std::string& text) {
        testsupport::LogCapture log;
        int notices = 0;
        for (size_t i = 1; i <= text.size(); ++i) {
            // Only entries logged by this one call are looked at, which ties a notice to the
            // prefix that caused it.
            size_t before = log.infos.size();
            cheat->OnEditEnd(text.substr(0, i));
            for (size_t k = before; k < log.infos.size(); ++k)
                if (log.infos[k].rfind("notice Debug_1", 0) == 0) {
                    ++notices;
                    EXPECT_EQ(i, text.size()) << "fired at digit " << i;
                }
        }
        return notices;
    }
    // Goes through LocalData::stash on each call, so after a reload it reads the newly loaded
    // save.
    Money& money() { return *LocalData::stash->money; }
    tabledb::Database* _db = nullptr;
    Cheat* cheat = nullptr;
};

}  // namespace

TEST_F(CheatTest, ACodeFiresOnItsLastDigitAndAgainWhenRetyped) {
    EXPECT_EQ(TypeCountingNotices(CRYSTAL), 1);
    EXPECT_EQ(money().crystal, 100000);
    // Reports the text as after deleting the last digit and typing it again; the second match adds
    // another 100000.
    cheat->OnEditEnd(CRYSTAL.substr(0, CRYSTAL.size() - 1));
    cheat->OnEditEnd(CRYSTAL);
    EXPECT_EQ(money().crystal, 200000);

    EXPECT_EQ(TypeCountingNotices(DEBRIS), 1);
    EXPECT_EQ(money().boxDebris, 10000);
    // Every grant is saved at once.
    LocalData::Load();
    EXPECT_EQ(money().crystal, 200000);
    EXPECT_EQ(money().boxDebris, 10000);
}

TEST_F(CheatTest, PracticeCodePassesTheLevelsOfTheCurrentDifficulty) {
    StashSave& stash = *LocalData::stash;
    stash.practiceData->difficulty = 2;
    // Level 1 is passed beforehand to show that the code keeps it once. Level 3 has no
    // configuration at difficulty 2, so the result is 1, 2 and 4.
    stash.PassPractice(1, false);
    EXPECT_EQ(TypeCountingNotices(PRACTICE), 1);
    const OrderedSet<int>* passed = stash.practiceData->passed.get(2);
    ASSERT_TRUE(passed);
    EXPECT_EQ(std::vector<int>(passed->begin(), passed->end()), (std::vector<int>{1, 2, 4}));
    // The code works on the current difficulty alone and creates no entry for difficulty 1.
    EXPECT_FALSE(stash.practiceData->passed.get(1));
    LocalData::Load();
    // The stash is fetched again through LocalData because the reference above was taken before
    // the reload.
    EXPECT_EQ(LocalData::stash->practiceData->passed.get(2)->size(), 3u);
}

// Each kind takes one draw and the counter moves before it is used: kind 0 draws at 4001 and kind
// 8 at 4009, where the counter ends. An extra draw or another order of kinds would break the
// expected amounts.
TEST_F(CheatTest, PowerCodeAddsOneFreeDrawToEachOfTheNineKinds) {
    GameContext::ramSeed = 4000;
    EXPECT_EQ(TypeCountingNotices(POWER), 1);
    for (int kind = 0; kind < 9; ++kind) {
        const int expected = testsupport::DrawAt(4000 + 1 + kind, 1000, 2000);
        ASSERT_TRUE(money().power.get(kind)) << kind;
        EXPECT_EQ(*money().power.get(kind), expected) << kind;
    }
    EXPECT_FALSE(money().power.get(9));
    EXPECT_EQ(GameContext::ramSeed, 4009);
}

TEST_F(CheatTest, TextsThatAreNoCodeDoNothing) {
    engine::Settings::SetString(Cheat::DEBRIS_CODE_SETTING, "");
    // This setting equals one of the texts entered below and still must grant nothing, so matching
    // the stored text is not enough when it is not all digits.
    engine::Settings::SetString(Cheat::POWER_CODE_SETTING, "12ab");
    std::string before = LocalData::StashText();
    testsupport::LogCapture log;
    // The near misses are a code with one digit too many, one with a leading space and one without
    // its first digit; only the exact text may count.
    for (const std::string& text : {std::string(""), std::string("12ab"), CRYSTAL + "5", std::string(" ") + CRYSTAL,
                                    PRACTICE.substr(1)})
        cheat->OnEditEnd(text);
    EXPECT_FALSE(log.Has("notice Debug_1"));
    // Comparing the whole stash text catches a change to any saved value, not just to the money.
    EXPECT_EQ(LocalData::StashText(), before);
}

// Here the text reaches the component through the field's own change reports. A frame runs after
// both components are added and before the first key, so their start-up is done by then.
TEST_F(CheatTest, ListensToTheInputFieldOnItsObject) {
    engine::SceneObject* go = engine::Scene::Create("ipt_field");
    auto* field = go->AddComponent<engine::InputField>();
    go->AddComponent<Cheat>();
    engine::FrameLoop::Step(0.0f);
    for (char c : CRYSTAL) field->Type(std::string(1, c));
    EXPECT_EQ(money().crystal, 100000);
    // Backspace and the last digit complete the code a second time, as in the direct test, so the
    // total doubles to 200000.
    field->Backspace();
    field->Type(CRYSTAL.substr(CRYSTAL.size() - 1));
    EXPECT_EQ(money().crystal, 200000);
}
