/*
 * Holds the compiled-in list of table rows and format texts that game code depends on, so the
 * authored content can be checked against it. Two constant arrays carry the rows looked up by ID
 * and the texts that code fills with arguments, while a third array, built at compile time, gives
 * the argument count for each position of 文本表. The accessors at the end hand out views of the
 * first two and a bounds-checked look-up into the third. Nothing here reads the table database or
 * changes at run time, so no call order is needed and the results stay valid for the whole
 * program.
 */
#include "foundation/tables/NamedIdentifiers.h"

#include <array>

namespace NamedIdentifiers {
namespace {

// A row is identified by table and ID together, because IDs repeat across tables: "0" is both a
// role and a level, and "difficult_1" is in both difficulty tables. Integer IDs are written as
// decimal text, so 30001 in kChests appears here as "30001". The constants in the header are
// separate literals and not derived from this list, so a change to one of them needs the matching
// edit here. The same holds for IDs formed from a prefix: kRolePiecePrefix with pickable role 1
// gives "chess_role_1", which therefore has its own entry under 棋子表.
constexpr Row kRows[] = {
    // chests by their monster identifier (BattleCons.BoxIds)
    {"魔物表", "30001"}, {"魔物表", "30002"}, {"魔物表", "30003"},
    // key, rebirth and the two uncapped repairs
    {"道具表", "300019"}, {"道具表", "400003"}, {"道具表", "300020"}, {"道具表", "300021"},
    // the role list always shows roles 0 to 8
    {"角色表", "0"}, {"角色表", "1"}, {"角色表", "2"}, {"角色表", "3"}, {"角色表", "4"},
    {"角色表", "5"}, {"角色表", "6"}, {"角色表", "7"}, {"角色表", "8"},
    // hallow levels 0 to 9 hold the energy to the next level
    {"等级经验表", "0"}, {"等级经验表", "1"}, {"等级经验表", "2"}, {"等级经验表", "3"}, {"等级经验表", "4"},
    {"等级经验表", "5"}, {"等级经验表", "6"}, {"等级经验表", "7"}, {"等级经验表", "8"}, {"等级经验表", "9"},
    // weekly sizes and practice difficulties
    {"地图尺寸表", "mapsize_0"}, {"地图尺寸表", "mapsize_1"},
    {"关卡难度表", "difficult_1"}, {"关卡难度表", "difficult_2"}, {"关卡难度表", "difficult_3"},
    {"挑战难度表", "difficult_1"},
    // buffs with effect classes
    {"BUFF表", "buff10000"}, {"BUFF表", "buff10001"}, {"BUFF表", "buff10002"}, {"BUFF表", "buff10003"},
    {"BUFF表", "buff10004"}, {"BUFF表", "buff10005"}, {"BUFF表", "buff10006"}, {"BUFF表", "buff10007"},
    {"BUFF表", "buff10008"}, {"BUFF表", "buff10009"}, {"BUFF表", "buff10010"}, {"BUFF表", "buff10011"},
    {"BUFF表", "buff10012"}, {"BUFF表", "buff10013"}, {"BUFF表", "buff10014"}, {"BUFF表", "buff10015"},
    {"BUFF表", "buff10016"}, {"BUFF表", "buff10017"}, {"BUFF表", "buff10018"}, {"BUFF表", "buff10019"},
    {"BUFF表", "buff10020"}, {"BUFF表", "buff10021"}, {"BUFF表", "buff10022"}, {"BUFF表", "buff10023"},
    {"BUFF表", "buff10024"}, {"BUFF表", "buff10025"}, {"BUFF表", "buff10026"}, {"BUFF表", "buff10027"},
    {"BUFF表", "buff10028"}, {"BUFF表", "buff10029"}, {"BUFF表", "buff10030"}, {"BUFF表", "buff10031"},
    {"BUFF表", "buff10032"}, {"BUFF表", "buff10033"}, {"BUFF表", "buff10034"}, {"BUFF表", "buff10035"},
    {"BUFF表", "buff10036"}, {"BUFF表", "buff10037"}, {"BUFF表", "buff10038"}, {"BUFF表", "buff20000"},
    {"BUFF表", "buff30000"}, {"BUFF表", "buff30001"}, {"BUFF表", "buff30002"},
    {"BUFF表", "mapeffect_1"}, {"BUFF表", "mapeffect_2"}, {"BUFF表", "mapeffect_3"}, {"BUFF表", "mapeffect_4"},
    // skills with classes
    {"技能表", "skill001"}, {"技能表", "skill002"}, {"技能表", "skill003"}, {"技能表", "skill004"},
    {"技能表", "skill005"}, {"技能表", "skill006"}, {"技能表", "skill007"}, {"技能表", "skill008"},
    {"技能表", "skill009"}, {"技能表", "skill010"}, {"技能表", "skill030"}, {"技能表", "skill031"},
    {"技能表", "skill032"}, {"技能表", "skill033"},
    // talents that skills and the cost table ask for
    {"天赋表", "skill001_1"}, {"天赋表", "skill001_2"}, {"天赋表", "skill001_3"}, {"天赋表", "skill001_4"},
    {"天赋表", "skill001_5"}, {"天赋表", "skill001_6"}, {"天赋表", "skill002_1"}, {"天赋表", "skill002_2"},
    {"天赋表", "skill002_3"}, {"天赋表", "skill002_4"}, {"天赋表", "skill003_1"}, {"天赋表", "skill003_2"},
    {"天赋表", "skill003_3"}, {"天赋表", "skill003_4"}, {"天赋表", "skill004_1"}, {"天赋表", "skill004_2"},
    {"天赋表", "skill005_1"}, {"天赋表", "skill005_2"}, {"天赋表", "skill006_1"}, {"天赋表", "skill006_2"},
    {"天赋表", "skill006_3"}, {"天赋表", "skill006_4"}, {"天赋表", "skill007_1"}, {"天赋表", "skill007_2"},
    {"天赋表", "skill007_3"}, {"天赋表", "skill007_4"}, {"天赋表", "skill008_1"}, {"天赋表", "skill008_2"},
    {"天赋表", "skill008_3"}, {"天赋表", "skill008_4"}, {"天赋表", "skill009_1"}, {"天赋表", "skill009_2"},
    {"天赋表", "skill010_1"}, {"天赋表", "skill010_2"},
    // board pieces the board forms its ids for
    {"棋子表", "chess_role_0"}, {"棋子表", "chess_role_1"}, {"棋子表", "chess_role_9"},
    {"棋子表", "chess_monster_1"}, {"棋子表", "chess_monster_2"}, {"棋子表", "chess_monster_3"},
    {"棋子表", "chess_monster_4"}, {"棋子表", "chess_dx_1"}, {"棋子表", "chess_food_1"},
    {"棋子表", "chess_food_2"}, {"棋子表", "chess_food_3"}, {"棋子表", "chess_stone_1"},
    {"棋子表", "chess_stone_2"}, {"棋子表", "chess_stone_3"}, {"棋子表", "chess_stone_4"},
    {"棋子表", "chess_tower_1"}, {"棋子表", "chess_box_1"},
    // rune stones and run runes (the identifier is also the class name)
    {"符文表", "tzbuff_1"}, {"符文表", "tzbuff_2"}, {"符文表", "tzbuff_3"}, {"符文表", "tzbuff_4"},
    {"符文表", "tzbuff_5"}, {"符文表", "tzbuff_6"}, {"符文表", "tzbuff_7"}, {"符文表", "tzbuff_8"},
    {"符文表", "tzbuff_9"}, {"符文表", "tzbuff_10"}, {"符文表", "tzbuff_11"}, {"符文表", "tzbuff_12"},
    {"符文表", "tzbuff_13"}, {"符文表", "tzbuff_14"},
    {"符文表", "adcbuff_1_1"}, {"符文表", "adcbuff_1_2"}, {"符文表", "adcbuff_1_3"}, {"符文表", "adcbuff_1_4"},
    {"符文表", "adcbuff_1_5"}, {"符文表", "adcbuff_1_6"}, {"符文表", "adcbuff_1_7"},
    {"符文表", "adcbuff_2_1"}, {"符文表", "adcbuff_2_2"}, {"符文表", "adcbuff_2_3"}, {"符文表", "adcbuff_2_4"},
    {"符文表", "adcbuff_2_5"}, {"符文表", "adcbuff_2_6"}, {"符文表", "adcbuff_2_7"},
    {"符文表", "adcbuff_3_1"}, {"符文表", "adcbuff_3_2"}, {"符文表", "adcbuff_3_3"}, {"符文表", "adcbuff_3_4"},
    {"符文表", "adcbuff_3_5"}, {"符文表", "adcbuff_3_6"}, {"符文表", "adcbuff_3_7"},
};

// Each entry is keyed by table, row and column, so one row may appear several times: tzbuff_1 is
// listed once for its name and once for its 描述. The count is a contract with the calling code and
// must change together with the call that fills the text. DungeonsScene_18 has 3, so its text may
// use {0}, {1} and {2}, while BattleScene_4 has 0 and is shown without formatting. Notice rows are
// named only here and not in kRows, so a notice with no arguments still needs its entry. Counts
// within a family can differ: adcbuff_2_7 takes none in its 描述 and adcbuff_3_1 takes two.
constexpr Format kFormats[] = {
    // notices: the 内容 of each row the code shows, with its argument count
    {"通知表", "BattleScene_1", "内容", 1}, {"通知表", "BattleScene_2", "内容", 1},
    {"通知表", "BattleScene_4", "内容", 0}, {"通知表", "BattleScene_6", "内容", 0},
    {"通知表", "BattleScene_7", "内容", 0}, {"通知表", "BattleScene_8", "内容", 0},
    {"通知表", "BattleScene_9", "内容", 0}, {"通知表", "BattleScene_10", "内容", 0},
    {"通知表", "BattleScene_11", "内容", 0}, {"通知表", "BattleScene_12", "内容", 0},
    {"通知表", "BattleScene_13", "内容", 0}, {"通知表", "BattleScene_14", "内容", 0},
    {"通知表", "BattleScene_15", "内容", 0}, {"通知表", "BattleScene_16", "内容", 0},
    {"通知表", "DungeonsScene_2", "内容", 0}, {"通知表", "DungeonsScene_3", "内容", 1},
    {"通知表", "DungeonsScene_5", "内容", 0}, {"通知表", "DungeonsScene_7", "内容", 0},
    {"通知表", "DungeonsScene_8", "内容", 2}, {"通知表", "DungeonsScene_9", "内容", 1},
    {"通知表", "DungeonsScene_12", "内容", 1}, {"通知表", "DungeonsScene_13", "内容", 0},
    {"通知表", "DungeonsScene_14", "内容", 1}, {"通知表", "DungeonsScene_15", "内容", 1},
    {"通知表", "DungeonsScene_16", "内容", 0}, {"通知表", "DungeonsScene_17", "内容", 0},
    {"通知表", "DungeonsScene_18", "内容", 3}, {"通知表", "DungeonsScene_19", "内容", 1},
    {"通知表", "DungeonsScene_20", "内容", 2}, {"通知表", "DungeonsScene_21", "内容", 3},
    {"通知表", "DungeonsScene_22", "内容", 0}, {"通知表", "DungeonsScene_23", "内容", 1},
    {"通知表", "DungeonsScene_24", "内容", 1}, {"通知表", "DungeonsScene_25", "内容", 1},
    {"通知表", "DungeonsScene_26", "内容", 1}, {"通知表", "DungeonsScene_27", "内容", 0},
    {"通知表", "DungeonsScene_28", "内容", 2},
    {"通知表", "MapScene_2", "内容", 1},
    {"通知表", "MonsterEffect_1", "内容", 1}, {"通知表", "MonsterEffect_1_1", "内容", 1},
    {"通知表", "MonsterEffect_1_2", "内容", 1}, {"通知表", "MonsterEffect_2", "内容", 2},
    {"通知表", "MonsterEffect_3", "内容", 1}, {"通知表", "MonsterEffect_4", "内容", 1},
    {"通知表", "MonsterEffect_5", "内容", 0}, {"通知表", "MonsterEffect_6", "内容", 0},
    {"通知表", "MonsterEffect_7", "内容", 0}, {"通知表", "MonsterEffect_8", "内容", 1},
    {"通知表", "MonsterEffect_9", "内容", 1}, {"通知表", "MonsterEffect_10", "内容", 1},
    {"通知表", "MonsterEffect_11", "内容", 1}, {"通知表", "MonsterEffect_12", "内容", 2},
    {"通知表", "SLScene_1", "内容", 0}, {"通知表", "SLScene_3", "内容", 0},
    {"通知表", "TestMode_2", "内容", 0},
    {"通知表", "TZScene_1", "内容", 0}, {"通知表", "TZScene_2", "内容", 1},
    {"通知表", "TZScene_4", "内容", 0}, {"通知表", "TZScene_5", "内容", 1},
    {"通知表", "TZScene_6", "内容", 1}, {"通知表", "TZScene_9", "内容", 1},
    {"通知表", "TZScene_10", "内容", 1}, {"通知表", "TZScene_11", "内容", 0},
    {"通知表", "StarScene_1", "内容", 1}, {"通知表", "StarScene_2", "内容", 0},
    {"通知表", "getstone", "内容", 1}, {"通知表", "Debug_1", "内容", 0},
    // buff descriptions that their effects format (every other 描述 is shown as it is)
    {"BUFF表", "buff10000", "描述", 2}, {"BUFF表", "buff20000", "描述", 2},
    {"BUFF表", "buff10020", "描述", 1}, {"BUFF表", "buff10035", "描述", 1},
    {"BUFF表", "buff10036", "描述", 1}, {"BUFF表", "buff30001", "描述", 2},
    {"BUFF表", "buff30002", "描述", 2},
    // rune stones: the name takes the level, the description the value
    {"符文表", "tzbuff_1", "name", 1}, {"符文表", "tzbuff_2", "name", 1}, {"符文表", "tzbuff_3", "name", 1},
    {"符文表", "tzbuff_4", "name", 1}, {"符文表", "tzbuff_5", "name", 1}, {"符文表", "tzbuff_6", "name", 1},
    {"符文表", "tzbuff_7", "name", 1}, {"符文表", "tzbuff_8", "name", 1}, {"符文表", "tzbuff_9", "name", 1},
    {"符文表", "tzbuff_10", "name", 1}, {"符文表", "tzbuff_11", "name", 1}, {"符文表", "tzbuff_12", "name", 1},
    {"符文表", "tzbuff_13", "name", 1}, {"符文表", "tzbuff_14", "name", 1},
    {"符文表", "tzbuff_1", "描述", 1}, {"符文表", "tzbuff_2", "描述", 1}, {"符文表", "tzbuff_3", "描述", 1},
    {"符文表", "tzbuff_4", "描述", 1}, {"符文表", "tzbuff_5", "描述", 1}, {"符文表", "tzbuff_6", "描述", 1},
    {"符文表", "tzbuff_7", "描述", 1}, {"符文表", "tzbuff_8", "描述", 1}, {"符文表", "tzbuff_9", "描述", 1},
    {"符文表", "tzbuff_10", "描述", 1}, {"符文表", "tzbuff_11", "描述", 1}, {"符文表", "tzbuff_12", "描述", 1},
    {"符文表", "tzbuff_13", "描述", 1}, {"符文表", "tzbuff_14", "描述", 1},
    // run runes: plain names; descriptions with the rolled value (and the kind)
    {"符文表", "adcbuff_1_1", "name", 0}, {"符文表", "adcbuff_1_2", "name", 0}, {"符文表", "adcbuff_1_3", "name", 0},
    {"符文表", "adcbuff_1_4", "name", 0}, {"符文表", "adcbuff_1_5", "name", 0}, {"符文表", "adcbuff_1_6", "name", 0},
    {"符文表", "adcbuff_1_7", "name", 0}, {"符文表", "adcbuff_2_1", "name", 0}, {"符文表", "adcbuff_2_2", "name", 0},
    {"符文表", "adcbuff_2_3", "name", 0}, {"符文表", "adcbuff_2_4", "name", 0}, {"符文表", "adcbuff_2_5", "name", 0},
    {"符文表", "adcbuff_2_6", "name", 0}, {"符文表", "adcbuff_2_7", "name", 0}, {"符文表", "adcbuff_3_1", "name", 0},
    {"符文表", "adcbuff_3_2", "name", 0}, {"符文表", "adcbuff_3_3", "name", 0}, {"符文表", "adcbuff_3_4", "name", 0},
    {"符文表", "adcbuff_3_5", "name", 0}, {"符文表", "adcbuff_3_6", "name", 0}, {"符文表", "adcbuff_3_7", "name", 0},
    {"符文表", "adcbuff_1_1", "描述", 1}, {"符文表", "adcbuff_1_2", "描述", 1}, {"符文表", "adcbuff_1_3", "描述", 1},
    {"符文表", "adcbuff_1_4", "描述", 1}, {"符文表", "adcbuff_1_5", "描述", 1}, {"符文表", "adcbuff_1_6", "描述", 1},
    {"符文表", "adcbuff_1_7", "描述", 1}, {"符文表", "adcbuff_2_1", "描述", 1}, {"符文表", "adcbuff_2_2", "描述", 1},
    {"符文表", "adcbuff_2_3", "描述", 1}, {"符文表", "adcbuff_2_4", "描述", 1}, {"符文表", "adcbuff_2_5", "描述", 1},
    {"符文表", "adcbuff_2_6", "描述", 1}, {"符文表", "adcbuff_2_7", "描述", 0}, {"符文表", "adcbuff_3_1", "描述", 2},
    {"符文表", "adcbuff_3_2", "描述", 1}, {"符文表", "adcbuff_3_3", "描述", 1}, {"符文表", "adcbuff_3_4", "描述", 1},
    {"符文表", "adcbuff_3_5", "描述", 1}, {"符文表", "adcbuff_3_6", "描述", 0}, {"符文表", "adcbuff_3_7", "描述", 2},
};

// Arguments per 文本表 row; -1 where no code reads the row.
constexpr std::array<signed char, kTextRows> kTextArgs = [] {
    // The lambda runs during compilation because its result initialises a constexpr variable, so
    // the finished array needs no start-up work and can be read from any initialiser.
    std::array<signed char, kTextRows> a{};
    // Value initialisation leaves zeros, and zero already means a text that is read and shown
    // verbatim. Filling with -1 first keeps positions that no set call names, such as 2 and 3,
    // apart from those texts.
    for (auto& v : a) v = -1;
    // Assigns one argument count to a group of positions. A later call would silently overwrite an
    // earlier one for the same position, so each position belongs in one group only; the groups
    // below do not overlap.
    auto set = [&a](std::initializer_list<int> rows, int n) {
        // The index is not checked at run time and need not be: an index outside the array is not
        // allowed in a constant expression, so listing 130 while kTextRows is 130 stops the build.
        // The cast to signed char fits the small counts used here and keeps -1 representable,
        // which plain char does not promise on every platform.
        for (int r : rows) a[static_cast<size_t>(r)] = static_cast<signed char>(n);
    };
    set({1, 6, 7, 9, 10, 15, 16, 18, 19, 23, 24, 25, 26, 28, 29, 31, 33, 34, 35, 37, 38, 39, 42, 43, 44, 45,
         46, 54, 55, 56, 57, 58, 59, 63, 69, 71, 72, 75, 76, 89, 90, 98, 99, 102, 112, 114, 115, 116, 118},
        0);
    set({0, 8, 11, 14, 17, 20, 22, 32, 36, 65, 66, 67, 73, 74, 95, 96, 97, 100, 101, 111, 117, 128}, 1);
    // 21 is filled with one argument by the card bag and two by the operate panel:
    // it holds {0}{1} and a missing argument formats as empty.
    set({21, 27, 30, 53, 62, 64, 68, 113, 129}, 2);
    set({4}, 3);
    // At this point position 0 holds 1, position 1 holds 0, position 2 still holds -1 and position
    // 4 holds 3. The last position, 129, holds 2, so raising kTextRows adds positions that read as
    // -1 until a group names them.
    return a;
}();

}  // namespace

// The span takes its length from the array, so added rows are seen by callers without a count to
// maintain. It refers to static storage and owns nothing; callers may keep it, and the string
// views inside point at literals that live equally long.
std::span<const Row> Rows() { return kRows; }
// Same lifetime as Rows(). The entries keep the order written above, grouped by table and not
// sorted, so a caller looking for one text has to compare table, ID and column.
std::span<const Format> Formats() { return kFormats; }

// Accepts any integer. A position outside the table gives the same -1 as one inside it that no
// code reads, so callers cannot tell the two apart from the result: TextArgs(130) and TextArgs(2)
// both return -1, while TextArgs(129) returns 2.
int TextArgs(int row) {
    // Must come before the cast below, which would turn a negative row into a very large index.
    if (row < 0 || row >= kTextRows) return -1;
    // The stored signed char widens to int with its sign, so the -1 marker arrives unchanged.
    return kTextArgs[static_cast<size_t>(row)];
}

}  // namespace NamedIdentifiers
