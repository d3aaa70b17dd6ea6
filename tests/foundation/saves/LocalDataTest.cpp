// Loading and saving both documents through the settings store, including the
// first start and documents that cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Settings.h"
#include "support/TestWorld.h"

namespace {

class LocalDataLoad : public ftest::OnEmptyTables {};
class LocalDataSave : public ftest::OnEmptyTables {};

// Stores texts as a previous run of the game would have left them on disk.
void Stored(const std::string& key, const std::string& text) {
    engine::Settings::SetString(key, text);
    engine::Settings::Save();
    engine::Settings::Reset();  // the next read comes from the file
}

TEST_F(LocalDataLoad, FirstStartMakesAndStoresANewStash) {
    LocalData::Load();
    ASSERT_TRUE(LocalData::cache);
    EXPECT_EQ(LocalData::cache->next, -1);
    EXPECT_TRUE(LocalData::cache->runes);
    EXPECT_TRUE(LocalData::cache->shop);
    EXPECT_FALSE(LocalData::cache->map);
    ASSERT_TRUE(LocalData::stash);
    EXPECT_GE(LocalData::stash->seed, 1);
    EXPECT_LE(LocalData::stash->seed, 9'999'999);
    EXPECT_FALSE(engine::Settings::HasKey("Cache"));  // a new run is not saved at once
    engine::Settings::Reset();
    ASSERT_TRUE(engine::Settings::HasKey("Stash"));

    // A second start reads it back.
    int seed = LocalData::stash->seed;
    LocalData::Reset();
    LocalData::Load();
    EXPECT_EQ(LocalData::stash->seed, seed);
}

TEST_F(LocalDataLoad, SavesWriteTheStoredForm) {
    LocalData::Load();
    LocalData::cache->dungeonEnter = true;
    LocalData::stash->money->coin = 9;
    LocalData::SaveAll();
    engine::Settings::Reset();
    EXPECT_EQ(LocalData::CacheText(), StoredForm::Write(*LocalData::cache));
    EXPECT_EQ(LocalData::StashText(), StoredForm::Write(*LocalData::stash));
    LocalData::Reset();
    LocalData::Load();
    EXPECT_TRUE(LocalData::cache->dungeonEnter);
    EXPECT_EQ(LocalData::stash->money->coin, 9);
}

TEST_F(LocalDataLoad, MapCellIdCountsFromEveryLoad) {
    LocalData::Load();
    EXPECT_EQ(LocalData::cache->mapCellId(), 1);
    EXPECT_EQ(LocalData::cache->mapCellId(), 2);
    EXPECT_EQ(LocalData::cache->mapCellId(), 3);
    LocalData::SaveCache();
    LocalData::Reset();
    LocalData::Load();
    EXPECT_EQ(LocalData::cache->mapCellId(), 1);
}

TEST_F(LocalDataSave, TheLiveOrderCounterGoesWithEverySave) {
    LocalData::Load();
    GameContext ctx;
    GameContext::inst = &ctx;
    GameContext::next = 4711;
    LocalData::SaveCache();
    EXPECT_NE(LocalData::CacheText().find("\"next\":4711"), std::string::npos);
    GameContext::next = 4712;
    LocalData::SaveAll();
    EXPECT_NE(LocalData::CacheText().find("\"next\":4712"), std::string::npos);
    GameContext::inst = nullptr;
}

// An unreadable document is never overwritten: its text is kept aside first,
// one error is logged and the game goes on with a new document.
TEST_F(LocalDataLoad, UnreadableDocumentsAreKeptAside) {
    const char* texts[] = {
        "{\"seed\":12,",           // truncated
        "not json at all",         // not JSON
        "{\"seed\":\"twelve\",\"next\":\"twelve\"}",               // a member of the wrong kind
        "{\"hallows\":{\"x\":1},\"map\":{\"fightTimes\":{\"x\":1}}}",  // a key that is not a number
        "[]",                      // not an object
    };
    for (const char* key : {"Stash", "Cache"}) {
        for (const char* text : texts) {
            testsupport::FreshWorld();
            ftest::EmptyTables();
            Stored(key, text);
            testsupport::LogCapture log;
            LocalData::Load();
            ASSERT_EQ(log.errors.size(), 1u) << key << " " << text;
            EXPECT_NE(log.errors[0].find(std::string("\"") + key + "\""), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find(std::string(key) + ".unreadable-1"), std::string::npos);
            ASSERT_EQ(engine::Alerts::All().size(), 1u);  // the player hears it in plain words
            EXPECT_EQ(engine::Alerts::All()[0].kind, engine::AlertKind::SaveKeptAside);
            EXPECT_NE(engine::Alerts::All()[0].text.find(std::string("kept aside unchanged as \"") + key +
                                                        ".unreadable-1\""),
                      std::string::npos)
                << engine::Alerts::All()[0].text;
            engine::Settings::Reset();  // what reached the disk
            EXPECT_EQ(engine::Settings::GetString(std::string(key) + ".unreadable-1"), text);
            ASSERT_TRUE(LocalData::cache);
            ASSERT_TRUE(LocalData::stash);
            if (std::string(key) == "Stash") {
                EXPECT_GE(LocalData::stash->seed, 1);  // a new stash, stored at once
                EXPECT_EQ(engine::Settings::GetString("Stash"), StoredForm::Write(*LocalData::stash));
            } else {
                EXPECT_EQ(LocalData::cache->next, -1);
                EXPECT_EQ(engine::Settings::GetString("Cache"), text);  // untouched until the run is saved
            }
        }
    }
}

TEST_F(LocalDataLoad, ASecondUnreadableDocumentTakesTheNextFreeKey) {
    Stored("Stash", "{broken");
    LocalData::Load();
    Stored("Stash", "{broken again");
    LocalData::Reset();
    LocalData::Load();
    EXPECT_EQ(engine::Settings::GetString("Stash.unreadable-1"), "{broken");
    EXPECT_EQ(engine::Settings::GetString("Stash.unreadable-2"), "{broken again");
}

// Only the record that is null starts anew; the rest of the document stays,
// and the text as it was is kept aside.
TEST_F(LocalDataLoad, ANullWhereARecordIsNeededRenewsOnlyThatRecord) {
    const struct {
        const char* key;
        const char* text;
        const char* record;
    } cases[] = {
        {"Stash", "{\"seed\":12,\"practiceData\":null}", "practiceData"},
        {"Stash", "{\"seed\":12,\"challengeData\":null}", "challengeData"},
        {"Stash", "{\"seed\":12,\"challengeData\":{\"layer\":3,\"battle\":null}}", "challengeData.battle"},
        {"Stash", "{\"seed\":12,\"peak\":null}", "peak"},
        {"Stash", "{\"seed\":12,\"money\":null,\"runeDebris\":5}", "money"},
        {"Cache", "{\"runes\":null,\"next\":7}", "runes"},
        {"Cache", "{\"shop\":null,\"next\":7}", "shop"},
    };
    for (const auto& c : cases) {
        testsupport::FreshWorld();
        ftest::EmptyTables();
        Stored(c.key, c.text);
        const bool stash = std::string(c.key) == "Stash";
        if (!stash) Stored("Stash", "{\"seed\":12}");
        testsupport::LogCapture log;
        LocalData::Load();
        ASSERT_EQ(log.errors.size(), 1u) << c.text;
        EXPECT_NE(log.errors[0].find(std::string(c.record) + ": null where a record is needed"), std::string::npos)
            << log.errors[0];
        ASSERT_TRUE(LocalData::stash->practiceData && LocalData::stash->money && LocalData::stash->peak);
        ASSERT_TRUE(LocalData::stash->challengeData && LocalData::stash->challengeData->battle);
        ASSERT_TRUE(LocalData::cache->runes && LocalData::cache->shop);
        EXPECT_EQ(LocalData::stash->seed, 12) << c.text;  // the rest is kept
        if (stash) {
            EXPECT_EQ(LocalData::stash->challengeData->layer, std::string(c.record) == "challengeData.battle" ? 3 : 0);
            EXPECT_EQ(LocalData::stash->runeDebris, std::string(c.record) == "money" ? 5 : 0);
        } else {
            EXPECT_EQ(LocalData::cache->next, 7);
        }
        ASSERT_EQ(engine::Alerts::All().size(), 1u);
        EXPECT_EQ(engine::Alerts::All()[0].kind, engine::AlertKind::SaveKeptAside);
        EXPECT_NE(engine::Alerts::All()[0].text.find(c.record), std::string::npos) << engine::Alerts::All()[0].text;

        // On disk: the text as it was aside, the mended document in its place.
        engine::Settings::Reset();
        EXPECT_EQ(engine::Settings::GetString(std::string(c.key) + ".unreadable-1"), c.text);
        EXPECT_EQ(engine::Settings::GetString(c.key),
                  stash ? StoredForm::Write(*LocalData::stash) : StoredForm::Write(*LocalData::cache));
        // So the next start reads it cleanly, keeping nothing aside again.
        LocalData::Reset();
        log.errors.clear();
        LocalData::Load();
        EXPECT_TRUE(log.errors.empty()) << c.text;
        EXPECT_FALSE(engine::Settings::HasKey(std::string(c.key) + ".unreadable-2"));
    }
    // A null where the run may have nothing stays a plain absence.
    testsupport::FreshWorld();
    ftest::EmptyTables();
    Stored("Cache", "{\"map\":null,\"runes\":{\"cur\":null}}");
    testsupport::LogCapture log;
    LocalData::Load();
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(LocalData::cache->map);
}

// A save that does not reach the disk says so, to the caller and to the player.
TEST_F(LocalDataSave, ASaveThatCannotBeWrittenReturnsFalseAndAlerts) {
    LocalData::Load();
    const std::string dir = testsupport::DataDir();
    const std::string stored = LocalData::StashText();
    std::ofstream(dir + "/plain") << "x";
    engine::Paths::SetPersistentDataPath(dir + "/plain/data");
    LocalData::stash->money->crystal = 500;
    EXPECT_FALSE(LocalData::SaveStash());
    EXPECT_FALSE(LocalData::SaveCache());
    EXPECT_FALSE(LocalData::SaveAll());
    ASSERT_TRUE(engine::Alerts::Any(engine::AlertKind::SaveFailed));
    EXPECT_EQ(engine::Alerts::All().back().text, "progress cannot be saved: " + dir + "/plain/data is not writable");

    // Back on a writable folder the next save stores everything.
    engine::Paths::SetPersistentDataPath(dir);
    EXPECT_TRUE(LocalData::SaveStash());
    engine::Settings::Reset();
    EXPECT_NE(LocalData::StashText(), stored);
    EXPECT_NE(LocalData::StashText().find("\"crystal\":500"), std::string::npos);
}

}  // namespace
