/*
 * Checks how a text with numbered placeholders is filled from typed arguments. Format gives the
 * caller something to show even for a malformed text: it logs one error and returns the text
 * unchanged, while TryFormat returns false and hands the error back. The last test reaches the
 * same rules through G::Content, which reads its text from the default database.
 */
#include <gtest/gtest.h>

#include "foundation/helpers/G.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"
#include "support/TestWorld.h"

namespace {

TEST(TextFormat, FillsPlaceholdersWithTheArgumentsTextForms) {
    // Some results are easy to break. 2.675 under F2 gives 2.68, though the nearest double lies
    // slightly below it and printf would give 2.67. -0.04 under F1 loses its sign. D3 pads the
    // digits without counting the minus, so -5 becomes -005. A width counts characters, not bytes,
    // so 日本 in a width of 3 gets one space.
    struct Case {
        const char* format;
        std::vector<TextArg> args;
        const char* out;
    } cases[] = {
        {"got {0}", {3}, "got 3"},
        {"{1}/{0}", {"a", std::string("b")}, "b/a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{0} {1} {2} {3}", {2.5f, 4.0f, true, false}, "2.5 4 True False"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {-7LL}, "-7"},
        // A missing argument is the empty text: one text serves callers with one or two.
        {"{0}{1}", {"only"}, "only"},
        {"[{2}]", {1}, "[]"},
        {"{{0}} is {0}", {5}, "{0} is 5"},
        {"{0:D3}:{1:D2}:{2:D2}", {7, 5, 9}, "007:05:09"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:D1}", {1234}, "1234"},
        {"{0:F1}%", {12.345f}, "12.3%"},
        {"{0:F}", {3}, "3.00"},
        {"{0:F0}", {2.5}, "3"},  // halves away from zero
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F1}", {-0.04f}, "0.0"},
        {"{0:F2}", {0.005}, "0.01"},
        {"{0:F1}", {99.96}, "100.0"},
        {"{0:F3}", {1e-9}, "0.000"},
        {"{0:F1}", {123456789.0}, "123456789.0"},
        {"{0:N1}", {-9999.95f}, "-10,000.0"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:G}", {1.5f}, "1.5"},
        {"{0:D3}", {"text"}, "text"},  // texts take no form
        {"[{0,4}|{0,-4}]", {"ab"}, "[  ab|ab  ]"},
        {"[{0,3:D2}]", {7}, "[ 07]"},
        {"[{0,3}]", {"日本"}, "[ 日本]"},
        {"{0 }", {1}, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormat::Format(c.format, c.args), c.out) << c.format;
}

TEST(TextFormat, AMalformedTextIsLoggedAndShownAsItIs) {
    testsupport::LogCapture log;
    const char* bad[] = {"keep {x}", "open {0", "{", "a } b", "{}", "{0:Q}", "{0:D100}", "{0:D}x{",
                         "{1234567}", "{0,}", "{0,2000}", "{0:D2}", "{0:F1{", "{0:F-1}", "{0:N+2}", "{0:F100}"};
    for (const char* f : bad) {
        log.errors.clear();
        // The fraction matters: {0:D2} is in the list only because D refuses 1.5, and with a whole
        // number it would be filled normally.
        std::vector<TextArg> args{1.5f};
        EXPECT_EQ(TextFormat::Format(f, args), f);
        ASSERT_EQ(log.errors.size(), 1u) << f;
        // rfind limited to position 0 tests for a prefix.
        EXPECT_EQ(log.errors[0].rfind(std::string("bad format text \"") + f + "\": ", 0), 0u) << log.errors[0];
    }
    std::string out, error;
    EXPECT_FALSE(TextFormat::TryFormat("x {0:D2}", {2.5}, out, error));
    // Positions count from 0 and name where the placeholder opens, here right after "x ".
    EXPECT_EQ(error, "the form 'D2' needs a whole number, not 2.5 at 2");
    EXPECT_FALSE(TextFormat::TryFormat("a}", {}, out, error));
    EXPECT_EQ(error, "a '}' outside a placeholder at 1");
    // A bad form is found even where the argument is missing.
    EXPECT_FALSE(TextFormat::TryFormat("{3:Z}", {1}, out, error));
}

TEST(TextFormat, GContentFormatsThroughTheSameRules) {
    auto db = TableSchema::MakeEmpty();
    auto& t = db->GetTable("文本表");
    t.AddRow(tabledb::RowId("文本表", "0"), "t0").Set<std::string>("内容", "{0}{1}");
    t.AddRow(tabledb::RowId("文本表", "1"), "t1").Set<std::string>("内容", "left {0:D3}");
    tabledb::Database::SetDefault(std::move(db));
    EXPECT_EQ(G::Content(0, "a"), "a");
    EXPECT_EQ(G::Content(0, "a", 2), "a2");
    EXPECT_EQ(G::Content(1, 4), "left 004");
    EXPECT_EQ(G::Content(1), "left {0:D3}");  // no arguments: verbatim
}

}  // namespace
