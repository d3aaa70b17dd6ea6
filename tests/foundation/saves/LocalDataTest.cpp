// Loading and saving both documents through the settings store, including the
// first start and documents that cannot be read.
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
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

TEST_F(LocalDataLoad, ANullWhereARecordIsNeededIsUnreadable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Stash", "{\"seed\":12,\"practiceData\":null}"},
        {"Stash", "{\"challengeData\":null}"},
        {"Stash", "{\"challengeData\":{\"battle\":null}}"},
        {"Stash", "{\"peak\":null}"},
        {"Stash", "{\"money\":null}"},
        {"Cache", "{\"runes\":null}"},
        {"Cache", "{\"shop\":null}"},
    };
    for (const auto& [key, text] : cases) {
        testsupport::FreshWorld();
        ftest::EmptyTables();
        Stored(key, text);
        testsupport::LogCapture log;
        LocalData::Load();
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("null where a record is needed"), std::string::npos) << log.errors[0];
        engine::Settings::Reset();
        EXPECT_EQ(engine::Settings::GetString(std::string(key) + ".unreadable-1"), text);
        ASSERT_TRUE(LocalData::stash->practiceData && LocalData::stash->money && LocalData::stash->peak);
        ASSERT_TRUE(LocalData::stash->challengeData && LocalData::stash->challengeData->battle);
        ASSERT_TRUE(LocalData::cache->runes && LocalData::cache->shop);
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

}  // namespace
