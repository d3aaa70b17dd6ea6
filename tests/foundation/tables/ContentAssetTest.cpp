/*
 * Checks the table asset that the build made, then start-up on damaged copies of it. The first
 * test walks the opened database beside the schema, position by position. The second reads the
 * good bytes and decrypts them first, because it then points the asset and save paths at its own
 * directories, where it writes one bad file per case and attempts a start-up on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableContent.h"
#include "foundation/tables/TableDatabaseEncryptor.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/Paths.h"
#include "platform/tabledb/StableIds.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the caller opens it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}


}  // namespace

TEST(TableContent, TheBuildsAssetHoldsEverySchemaTable) {
    tabledb::Database& db = TableContent::Open();
    EXPECT_EQ(TableContent::AssetPath(), engine::Paths::StreamingAssetsPath() + "/tables.kmdb");
    const auto& schema = TableSchema::Tables();
    ASSERT_EQ(db.Tables().size(), schema.size());
    // Tables and columns are matched by index, so their order is checked too. The size assertions
    // stop the test before an index could run out of range.
    for (size_t i = 0; i < schema.size(); ++i) {
        const tabledb::Table& t = *db.Tables()[i];
        EXPECT_EQ(t.Name(), schema[i].name);
        EXPECT_EQ(t.GetId(), tabledb::TableId(schema[i].name));
        ASSERT_EQ(t.Fields().size(), schema[i].columns.size()) << t.Name();
        for (size_t c = 0; c < t.Fields().size(); ++c) {
            EXPECT_EQ(t.Fields()[c]->Name(), schema[i].columns[c].name);
            EXPECT_EQ(t.Fields()[c]->Kind(), schema[i].columns[c].kind);
        }
        // Row identifiers come from the "ID" cell, or the position where there is none.
        for (const tabledb::Row* r : t.Rows()) {
            // Int and Enum identifiers are both read as int32_t and turned into decimal text. A
            // row at index 3 whose ID is 12 is keyed "12"; without an ID column it is keyed "3".
            std::string key = std::to_string(r->Index());
            if (const auto* id = schema[i].IdColumn()) {
                const auto& f = t.GetField(id->name);
                key = f.Kind() == tabledb::FieldKind::String ? f.Get<std::string>(r->Index())
                                                              : std::to_string(std::get<int32_t>(f.CellAt(r->Index())));
            }
            EXPECT_EQ(r->GetId(), tabledb::RowId(t.Name(), key)) << t.Name() << " " << r->Name();
        }
    }
}

TEST(TableContent, ABadAssetStopsStartUpWithOneErrorAndTouchesNothing) {
    auto good = ReadFile(TableContent::AssetPath());  // the asset the build made
    ASSERT_GT(good.size(), 64u);
    auto plain = TableDatabaseEncryptor().Decrypt(tabledb::ByteSegment(good), "");
    std::vector<uint8_t> salt(16, 0x5A);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool present = true;
    };
    std::vector<Case> cases = {
        {"missing", {}, false},
        {"empty", {}},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"last block gone", std::vector<uint8_t>(good.begin(), good.end() - 16)},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"tampered", good},
        {"other settings", TableDatabaseEncryptor::Cipher(true, plain.Bytes(), "another password", salt)},
        {"not enciphered", {plain.Bytes().begin(), plain.Bytes().end()}},
    };
    // Index 5 is the "tampered" entry, so it has to follow any reordering of the list. In CBC mode
    // the flipped bit spoils its own block and one bit of the next. Both lie before the final
    // block here, so the padding still checks out and the damage has to be noticed in the content.
    cases[5].bytes[good.size() / 2] ^= 0x01;

    std::string assets = testsupport::DataDir() + "/assets";
    fs::create_directories(assets);
    engine::Paths::SetStreamingAssetsPath(assets);
    std::string data = testsupport::DataDir() + "/data";
    fs::create_directories(data);
    engine::Paths::SetPersistentDataPath(data);
    for (const auto& c : cases) {
        tabledb::Database::SetContentSource({TableContent::AssetPath(), std::make_shared<TableDatabaseEncryptor>(), ""});
        // Removing a file that is not there is no error, so the first round passes through here as
        // well.
        fs::remove(TableContent::AssetPath());
        if (c.present) WriteFile(TableContent::AssetPath(), c.bytes);
        // A new capture for each round keeps the error count to that case alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(TableContent::OpenAtStartup()) << c.what;
        ASSERT_EQ(log.errors.size(), 1u) << c.what;
        EXPECT_NE(log.errors[0].find(TableContent::AssetPath()), std::string::npos) << log.errors[0];
        EXPECT_FALSE(tabledb::Database::IsOpen()) << c.what;  // no half-loaded tables
        EXPECT_THROW(ConfigRead::GetEntity("魔物表", 1), tabledb::ContentError) << c.what;
    }
    EXPECT_TRUE(fs::is_empty(data));  // no save written or moved
    // The content source is not set again, so this also shows that a failed start leaves nothing
    // behind that blocks a later one.
    WriteFile(TableContent::AssetPath(), good);
    EXPECT_TRUE(TableContent::OpenAtStartup());
}
