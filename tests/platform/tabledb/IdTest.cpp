/*
 * Pins down the 128-bit identifiers: their text form, what happens to bad text, where fresh ones
 * come from, and the exact values derived from table, field and row names. Id holds two 64-bit
 * halves; ToString and Parse must undo each other, and the expected texts are written out so that
 * a change of format cannot go unnoticed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/tabledb/Id.h"
#include "platform/tabledb/StableIds.h"

using tabledb::Id;

// The text is Base64 of the 16 bytes, each half with its lowest byte first, without padding: 22
// characters. For {1, 0} the first byte is 01, which gives "AQ". The last byte stands alone in two
// characters, the second carrying only 2 bits, so all ones end in "w" and not in "/".
TEST(TableDbId, TextFormRoundTrips) {
    struct Case {
        Id id;
        const char* text;
    };
    const Case cases[] = {
        {{1, 0}, "AQAAAAAAAAAAAAAAAAAAAA"},
        {{0x4046B45603C1CBECull, 0x1AAAA4B53C5BF8A0ull}, "7MvBA1a0RkCg+Fs8taSqGg"},
        {{~0ull, ~0ull}, "/////////////////////w"},
        {{0, 1ull << 63}, "AAAAAAAAAAAAAAAAAAAAgA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.id.ToString(), c.text);
        EXPECT_EQ(Id::Parse(c.text), c.id) << c.text;
    }
    for (uint64_t f : {3ull, 0x0123456789ABCDEFull})
        for (uint64_t s : {0ull, 0xFEDCBA9876543210ull}) EXPECT_EQ(Id::Parse(Id(f, s).ToString()), Id(f, s));
}

// Parse reports failure through the empty identifier. A caller therefore cannot tell bad text from
// the text of the empty identifier itself, the last entry.
TEST(TableDbId, BadTextGivesTheEmptyIdentifier) {
    const char* bad[] = {
        "",                          // absent
        "AQAAAAAAAAAAAAAAAAAAA",     // 21
        "AQAAAAAAAAAAAAAAAAAAAAA",   // 23
        "AQAAAAAAAAAAAAAAAAAAAA==",  // the padded form is not the text form
        "AQAAAAAAAAAAAAAAAAAA-A",    // URL-safe alphabet
        "AQAAAAAAAAAAAAAAAAAA_A",
        "AQ==AAAAAAAAAAAAAAAAAA",    // padding inside
        "AQAAAAAAAAAAAAAAAAAA A",    // whitespace
        "AAAAAAAAAAAAAAAAAAAAAA",    // the empty identifier's own text
    };
    for (const char* t : bad) EXPECT_TRUE(Id::Parse(t).IsEmpty()) << '"' << t << '"';
}

TEST(TableDbId, FreshIdentifiersComeFromTheGuidSource) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        Id id = Id::NewGuid();
        EXPECT_FALSE(id.IsEmpty());
        // insert reports false for a text already in the set, so a repeated identifier fails here.
        EXPECT_TRUE(seen.insert(id.ToString()).second);
    }
    tabledb::SetGuidSource([] {
        std::array<uint8_t, 16> b{};
        // The first byte is the lowest of the first half, hence Id(7, 0) below.
        b[0] = 7;
        return b;
    });
    EXPECT_EQ(Id::NewGuid(), Id(7, 0));
}

TEST(TableDbStableIds, AreFixedAcrossBuildsAndDistinct) {
    // Pinned: changing the derivation would orphan every stored identifier.
    EXPECT_EQ(tabledb::TableId("关卡表").ToString(), "7MvBA1a0RkCg+Fs8taSqGg");
    EXPECT_EQ(tabledb::TableId("魔物表").ToString(), "kf+xuokC+4JUYtsTw6j3NQ");
    EXPECT_EQ(tabledb::FieldId("魔物表", "ID").ToString(), "LTc1qBYCWP/sbm3xZFr2xA");
    EXPECT_EQ(tabledb::RowId("魔物表", "1").ToString(), "B0XTd96IitTKigF+3awGqA");
    // Chosen to catch clashes: the field "ID" of one table and the field "表ID" of another join to
    // the same text, and a field and a row share both names. The table, the kind and the place
    // where the names divide must all count.
    const Id ids[] = {tabledb::TableId("魔物表"),          tabledb::TableId("角色表"),
                      tabledb::FieldId("魔物表", "ID"),     tabledb::FieldId("角色表", "ID"),
                      tabledb::FieldId("魔物表", "name"),   tabledb::RowId("魔物表", "1"),
                      tabledb::RowId("角色表", "1"),         tabledb::FieldId("魔物", "表ID"),
                      tabledb::RowId("魔物表", "ID"),        tabledb::FieldId("关卡表", "ID")};
    std::set<std::string> texts;
    for (const Id& id : ids) {
        EXPECT_FALSE(id.IsEmpty());
        texts.insert(id.ToString());
    }
    // The set drops duplicates, so the sizes agree only if all the identifiers differ.
    EXPECT_EQ(texts.size(), std::size(ids));
}
