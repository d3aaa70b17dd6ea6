/*
 * Checks the binary image of a Database: what Serialize writes, Parse must restore exactly, and
 * damaged bytes must be refused with a ContentError. The later tests store the image enciphered in
 * a file, hand its path and cipher to SetContentSource and let Database::Default open it on first
 * use. Sample supplies the same small database each time, and Reverser is a cipher simple enough
 * for tests to prepare its input by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"
#include "support/TestWorld.h"

using namespace tabledb;

namespace {

// Identifiers are derived from the names and not drawn at random, so two calls build equal
// databases. The byte comparison below depends on that.
std::unique_ptr<Database> Sample() {
    auto db = std::make_unique<Database>();
    Table& t = db->AddTable(TableId("魔物表"), "魔物表");
    t.AddField(FieldId("魔物表", "name"), "name", FieldKind::RowName);
    t.AddField(FieldId("魔物表", "ID"), "ID", FieldKind::Int);
    t.AddField(FieldId("魔物表", "掉落"), "掉落", FieldKind::Vec2);
    t.AddField(FieldId("魔物表", "DebuffID"), "DebuffID", FieldKind::StringList);
    t.AddField(FieldId("魔物表", "毒性"), "毒性", FieldKind::Bool);
    for (int i = 0; i < 2; ++i) {
        // The name is given here, so the RowName field needs no Set of its own.
        Row& r = t.AddRow(RowId("魔物表", std::to_string(i)), i ? "史莱姆" : "骷髅");
        r.Set<int32_t>("ID", i + 1);
        r.Set("掉落", engine::Vec2{1.5f, float(i)});
        r.Set("DebuffID", std::vector<std::string>{"buff10003"});
        r.Set("毒性", i == 1);
    }
    db->AddTable(TableId("文本表"), "文本表");  // an empty table survives too
    return db;
}

// Reverses the bytes: stands in for a cipher whose input it can check.
class Reverser : public IEncryptor {
public:
    // Makes Decrypt throw a plain runtime_error, which the database has to turn into its own
    // ContentError.
    bool fail = false;
    ByteSegment Encrypt(const ByteSegment& d, const std::string&) override {
        auto b = d.Bytes();
        return ByteSegment(std::vector<uint8_t>(b.rbegin(), b.rend()));
    }
    ByteSegment Decrypt(const ByteSegment& d, const std::string& c) override {
        if (fail) throw std::runtime_error("bad padding");
        // Reversing twice restores the input, so one routine serves both directions.
        return Encrypt(d, c);
    }
};

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(TableDbContent, SerializedImageParsesBackIdentically) {
    auto db = Sample();
    auto bytes = db->Serialize();
    EXPECT_EQ(Sample()->Serialize(), bytes);  // the same source gives the same bytes
    auto back = Database::Parse(bytes);
    ASSERT_EQ(back->Tables().size(), 2u);
    Table& t = back->GetTable(TableId("魔物表"));
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.RowAt(1).GetId(), RowId("魔物表", "1"));
    EXPECT_EQ(t.RowAt(1).Name(), "史莱姆");
    EXPECT_EQ(t.RowAt(1).Get<engine::Vec2>("掉落"), (engine::Vec2{1.5f, 1}));
    EXPECT_EQ(t.RowAt(0).Get<std::vector<std::string>>("DebuffID").at(0), "buff10003");
    EXPECT_TRUE(t.RowAt(1).Get<bool>("毒性"));
    EXPECT_EQ(t.GetField(FieldId("魔物表", "掉落")).Kind(), FieldKind::Vec2);
    // Writing the parsed copy again gives the same bytes, which also covers whatever the checks
    // above do not read.
    EXPECT_EQ(back->Serialize(), bytes);
}

TEST(TableDbContent, EveryTruncationAndEveryAlteredByteIsRefused) {
    auto bytes = Sample()->Serialize();
    // Starts at 0, so an empty image is covered, and stops one byte short of the full one.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Database::Parse(std::span(bytes.data(), n)), ContentError) << "length " << n;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto bad = bytes;
        // Flips a single bit, so the byte surely differs from the original whatever its value was.
        bad[i] ^= 0x20;
        EXPECT_THROW(Database::Parse(bad), ContentError) << "byte " << i;
    }
    auto longer = bytes;
    // Bytes after the end are refused too, not skipped.
    longer.push_back(0);
    EXPECT_THROW(Database::Parse(longer), ContentError);
}

TEST(TableDbContent, DefaultOpensTheContentSourceOnFirstUse) {
    auto path = testsupport::DataDir() + "/tables.bin";
    auto cipher = std::make_shared<Reverser>();
    ByteSegment sealed = cipher->Encrypt(ByteSegment(Sample()->Serialize()), "");
    Write(path, *sealed.Array());
    Database::SetContentSource({path, cipher, ""});
    // Naming the source does not open it; the call to Default below does.
    EXPECT_FALSE(Database::IsOpen());
    EXPECT_EQ(Database::Default().GetTable("魔物表").RowCount(), 2);
    EXPECT_TRUE(Database::IsOpen());
}

TEST(TableDbContent, ABadAssetRaisesOneErrorNamingItAndOpensNothing) {
    auto path = testsupport::DataDir() + "/tables.bin";
    auto cipher = std::make_shared<Reverser>();
    auto good = Sample()->Serialize();
    // The same bytes Reverser would produce, made directly.
    std::vector<uint8_t> enciphered(good.rbegin(), good.rend());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decryptFails;
    };
    std::vector<Case> cases = {
        {"missing", {}, false},
        {"other settings", enciphered, true},
        {"truncated", std::vector<uint8_t>(enciphered.begin() + 10, enciphered.end()), false},
        {"tampered", enciphered, false},
    };
    // Picks the "tampered" case by its position, so this index must follow if the list is
    // reordered. Because the file is reversed, byte 5 here is the sixth from the end of the plain
    // image. In the same way, "truncated" loses the last 10 plain bytes.
    cases[3].bytes[5] ^= 1;
    for (auto& c : cases) {
        std::filesystem::remove(path);
        // The missing case writes no file at all; an empty one would test something else.
        if (std::string(c.what) != "missing") Write(path, c.bytes);
        cipher->fail = c.decryptFails;
        Database::SetContentSource({path, cipher, ""});
        // Only ContentError is caught, so an exception of another type that escapes Default, such
        // as the cipher's own, fails the test.
        try {
            Database::Default();
            ADD_FAILURE() << c.what << ": opened";
        } catch (const ContentError& e) {
            // The message must contain the path, so that a reader of the log knows which asset is
            // bad.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_FALSE(Database::IsOpen()) << c.what;
    }
    // Once the asset is sound again the next use opens it.
    Write(path, enciphered);
    // The source is not set again: after a failed opening the next use tries once more.
    cipher->fail = false;
    EXPECT_EQ(Database::Default().Tables().size(), 2u);
}
