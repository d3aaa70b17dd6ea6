// The developer's battle entry: its settings file, the component the scene
// places when the file is there, the deck it builds and its item list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "battle/entry/BattleDebug.h"
#include "battle/control/BattleRoot.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/tabledb/Database.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"
#include "support/TestWorld.h"

namespace {

constexpr int POULTICE = 200001;  // a heal card of the item table

// The stream is a temporary that is destroyed at the end of the statement, so the text is flushed
// and the file closed before StartGame can read it. Opening for output truncates, so a second call
// replaces the first text.
void WriteSettings(const std::string& text) {
    std::ofstream(testsupport::DataDir() + "/" + BattleDebug::SETTINGS_FILE) << text;
}

// A missing object and an object without the component both come back as null, so a null result
// means nothing usable was placed. Each call searches the scene again instead of keeping a
// pointer.
BattleDebug* Placed() {
    engine::SceneObject* o = engine::Scene::FindByName(BattleDebug::OBJECT_NAME, true);
    return o ? o->GetComponent<BattleDebug>() : nullptr;
}

// Loads the scene and lets three frames pass, so that the placing has run before a test looks for
// its result. A settings file has to be written before this call, and a log capture opened before
// it to see what loading reports.
void StartGame() {
    GameScene::Load();
    engine::FrameLoop::RunInstant(3);
}

// Sets every key the tests treat as known. The deck test counts on its numbers: 3 monsters plus 2
// copies of item 200001 make a deck of five.
const char* const GOOD = R"({"mode": "冒险", "role": 1, "monsterNum": 3, "config": "practice_00_1",
                             "useDebugCard": true, "cards": [{"id": 200001, "number": 2}]})";

TEST(BattleDebugScene, AGoodFileIsPlacedWithItsSettings) {
    WriteSettings(GOOD);
    StartGame();
    BattleDebug* d = Placed();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, BattleType::Dungeon);
    EXPECT_EQ(d->playerId, 1);
    EXPECT_EQ(d->monsterNum, 3);
    EXPECT_EQ(d->config, Config::LvConfigs::Get("practice_00_1"));
    EXPECT_TRUE(d->useDebugCard);
    // Stops the test on a wrong size, because the next lines index the first element.
    ASSERT_EQ(d->cards.size(), 1u);
    EXPECT_EQ(d->cards[0].id, POULTICE);
    EXPECT_EQ(d->cards[0].number, 2);
    // The file gives only the id and the number of a card. Type, name and card record have to be
    // filled in from the item table.
    EXPECT_EQ(d->cards[0].type, CardType::治疗);
    EXPECT_EQ(d->cards[0].name, ConfigRead::Get<std::string>("道具表", POULTICE, "name"));
    ASSERT_TRUE(d->cards[0].val);
    EXPECT_EQ(d->cards[0].val->id, POULTICE);
}

TEST(BattleDebugScene, WithoutAFileNothingIsPlaced) {
    // The capture starts before the scene loads, so errors logged during loading are counted. A
    // missing file is the normal case and must stay silent.
    testsupport::LogCapture log;
    StartGame();
    EXPECT_EQ(Placed(), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

TEST(BattleDebugScene, ABadFileLogsOneErrorNamingItAndPlacesNothing) {
    WriteSettings(R"({"mode": "arena"})");
    testsupport::LogCapture log;
    StartGame();
    EXPECT_EQ(Placed(), nullptr);
    // Exactly one error is asserted before the list is indexed. The message must carry both the
    // file name and the offending key.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(BattleDebug::SETTINGS_FILE), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("mode"), std::string::npos) << log.errors[0];
}

TEST(BattleDebugScene, EnteringShowsTheBattleScreenAndPlaysTheStartBanner) {
    WriteSettings(R"({"mode": "试炼", "config": "practice_00_1"})");
    StartGame();
    ASSERT_NE(Placed(), nullptr);
    engine::SceneObject* view = BattleRoot::inst->Owner()->Find(SceneNames::BATTLE_VIEW);
    // The view has to be hidden beforehand, otherwise the check after EnterBattle would pass
    // without the call doing anything.
    ASSERT_FALSE(view->ActiveSelf());
    Placed()->EnterBattle();
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_TRUE(view->Find("start_banner")->ActiveSelf());
}

class BattleDebugSettings : public ::testing::Test {
protected:
    // No settings file is written for these tests. They hand their texts straight to ReadSettings,
    // on a game that has already started.
    void SetUp() override { StartGame(); }
};

TEST_F(BattleDebugSettings, BadTextsNameTheirKey) {
    // The second field is a fragment the error must contain, not the whole message, so wording
    // around it may change freely.
    struct Case {
        const char* text;
        const char* names;
    };
    // Malformed text and a top-level array both report JSON; the other cases name the key at
    // fault. List entries are named by zero-based position, so a bad second card is reported as
    // cards[1].
    const std::vector<Case> cases = {
        {"mode: practice", "JSON"},
        {"[1, 2]", "JSON"},
        {R"({"mode": "arena"})", "mode"},
        {R"({"mode": 1})", "mode"},
        {R"({"role": "zero"})", "role"},
        {R"({"role": 999})", "role"},
        {R"({"monsterNum": -1})", "monsterNum"},
        {R"({"monsterNum": 2.5})", "monsterNum"},
        {R"({"config": 5})", "config"},
        {R"({"config": "no_such_level"})", "config: no level configuration 'no_such_level'"},
        {R"({"useDebugCard": "yes"})", "useDebugCard"},
        {R"({"cards": {"id": 200001}})", "cards"},
        {R"({"cards": [{"number": 1}]})", "cards[0]"},
        {R"({"cards": [{"id": 200001}, {"id": 42}]})", "cards[1]: no item 42"},
        {R"({"cards": [{"id": 200001, "number": -2}]})", "cards[0].number"},
        {R"({"cards": [{"id": 200001, "count": 2}]})", "cards[0]: unknown key 'count'"},
        {R"({"monsters": 3})", "unknown key 'monsters'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps a message left by an earlier one from satisfying the
        // search.
        std::string error;
        // The null target asks for checking only, with no component to fill in.
        EXPECT_FALSE(BattleDebug::ReadSettings(c.text, nullptr, error)) << c.text;
        EXPECT_NE(error.find(c.names), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_TRUE(BattleDebug::ReadSettings("{}", nullptr, error)) << "every key may be left out";
    // The mode may also be given by an English name, beside the Chinese ones used elsewhere in
    // these tests.
    EXPECT_TRUE(BattleDebug::ReadSettings(R"({"mode": "Challenge", "config": ""})", nullptr, error)) << error;
}

TEST_F(BattleDebugSettings, TheDeckPerMode) {
    BattleDebug d;
    std::string error;
    ASSERT_TRUE(BattleDebug::ReadSettings(GOOD, &d, error)) << error;
    int next = 10201;
    // The counter makes each pick predictable: 10201, 10202, 10203. The lambda holds a reference
    // to the local counter while the picker is static, so it must be cleared before this test
    // returns, which happens further down.
    BattleDebug::ramOneMonster = [&next] { return next++; };

    auto deck = d.Deck();
    ASSERT_TRUE(deck);
    std::vector<int> ids;
    for (const CardDataPtr& c : *deck) ids.push_back(c->id);
    // Picked monsters come first, then each listed item as often as its number says, here the
    // poultice twice.
    EXPECT_EQ(ids, (std::vector<int>{10201, 10202, 10203, POULTICE, POULTICE}));
    EXPECT_EQ(deck->front()->type, CardType::魔物);
    EXPECT_EQ(deck->back()->type, CardType::治疗);

    d.useDebugCard = false;
    EXPECT_EQ(d.Deck()->size(), 3u) << "the listed items only with useDebugCard";
    // With the picker empty and the debug cards off, the result is still a list, only with nothing
    // in it.
    BattleDebug::ramOneMonster = {};
    EXPECT_TRUE(d.Deck()->empty()) << "no monsters without the picker";
    d.type = BattleType::Practice;
    // Practice gives no list at all, which differs from an empty one: BattleEnter::Deck falls back
    // to the level's cards only when no list is given.
    EXPECT_FALSE(d.Deck()) << "practice takes the configuration's cards";
}

TEST_F(BattleDebugSettings, EveryItemIsChoosable) {
    std::vector<BattleDebug::CardListItem> items = BattleDebug::GetAllItem();
    tabledb::Table& table = tabledb::Database::Default().GetTable("道具表");
    // One item per table row, in row order. The loop relies on this when it pairs items and rows
    // by index.
    ASSERT_EQ(items.size(), static_cast<size_t>(table.RowCount()));
    for (size_t i = 0; i < items.size(); ++i) {
        const tabledb::Row& row = table.RowAt(static_cast<int>(i));
        const BattleDebug::CardListItem& it = items[i];
        // A wrong id means the pairing is off, so the test stops here and does not report every
        // later field as well.
        ASSERT_EQ(it.id, row.Get<int32_t>("ID"));
        EXPECT_EQ(it.Label(), std::to_string(it.id) + ": " + row.Get<std::string>("name"));
        EXPECT_EQ(it.type, row.Get<CardType>("类型"));
        EXPECT_EQ(it.number, 1);
        ASSERT_TRUE(it.val);
        EXPECT_EQ(it.val->id, it.id);
        EXPECT_EQ(it.val->type, it.type);
    }
}

}  // namespace
