#pragma once
// The rows, texts and notices that game code names or forms, in one list beside
// the table schema. The content check (tools/contentcheck) holds the authored
// tables against it, so a name used in code can never be missing from the data.
#include <span>
#include <string_view>

namespace NamedIdentifiers {

// A row that code looks up by its "ID" (the decimal text for int identifiers).
struct Row {
    std::string_view table;
    std::string_view id;
};

// A format text that code fills: the column of the row `id` of `table` is
// formatted with exactly `args` arguments ({0} .. {args-1}); 0 means it is
// shown verbatim and must hold no braces.
struct Format {
    std::string_view table;
    std::string_view id;
    std::string_view column;
    int args;
};

std::span<const Row> Rows();
std::span<const Format> Formats();

// 文本表 is read by position: the table needs every row up to kTextRows - 1.
inline constexpr int kTextRows = 130;
// Arguments the code passes to 文本表 row `row`; -1 for a position no code reads.
int TextArgs(int row);

// The practice progress line counts passed levels against this fixed number.
inline constexpr int kPracticePairs = 48;
// Skill buttons on the battle screen; a role binds at most this many skills.
inline constexpr int kSkillButtons = 5;
// The button whose passive label skill004 and skill009 write (0-based).
inline constexpr int kLabelledSkillButton = 3;
// Weekly adventure titles: one per week, at least a year of them.
inline constexpr int kWeeklyTitles = 52;
// Highest star count of a constellation (path strings must fit a signed 32-bit number).
inline constexpr int kMaxStars = 9;
// Monster identifiers are at most this; item identifiers are above it.
inline constexpr int kMaxMonsterId = 99999;

}  // namespace NamedIdentifiers
