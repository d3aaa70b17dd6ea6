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

// Identifiers whose rows the code gives a rule of their own (all in Rows()).
// The roles the player can pick at the start.
inline constexpr int kPickableRoles[] = {0, 1};
// A role's board piece is this prefix and the role's identifier.
inline constexpr std::string_view kRolePiecePrefix = "chess_role_";
// The two skills that write the labelled button's passive label.
inline constexpr std::string_view kLabellingSkills[] = {"skill004", "skill009"};
// The coffers, by their monster identifier.
inline constexpr int kChests[] = {30001, 30002, 30003};
// The key that opens coffers.
inline constexpr int kKeyItem = 300019;
// Items the code plays as effect cards: the key, rebirth and the two uncapped repairs.
inline constexpr int kEffectItems[] = {300019, 300020, 300021, 400003};
// The buffs a heal and a food card over several rounds carry.
inline constexpr std::string_view kHealOverRoundsBuff = "buff10000";
inline constexpr std::string_view kFoodOverRoundsBuff = "buff20000";
inline constexpr std::string_view kPoisonBuff = "buff10003";
// Markers of violence and invincibility: never debuffs.
inline constexpr std::string_view kMarkerBuffs[] = {"buff10037", "buff10038"};
// Buffs that add up when given again.
inline constexpr std::string_view kStackingBuffs[] = {"buff10020", "buff10035", "buff10036"};
// A buff that lasts the whole battle; so do the map debuffs.
inline constexpr std::string_view kPermanentBuff = "buff30000";
// The map debuffs are this prefix and 1 to 4.
inline constexpr std::string_view kMapDebuffPrefix = "mapeffect_";
// Run runes are "adcbuff_K_N" (kind K, 1 to 3); rune stones "tzbuff_N".
inline constexpr std::string_view kRunRunePrefix = "adcbuff_";
inline constexpr std::string_view kRuneStonePrefix = "tzbuff_";
// The challenge ladder's rows are this prefix and 1, 2, ...
inline constexpr std::string_view kChallengePrefix = "difficult_";

}  // namespace NamedIdentifiers
