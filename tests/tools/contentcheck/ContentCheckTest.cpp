// The content check as the build runs it: the real content passes, and each
// small break of it fails with a message that names the file and the row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct CheckRun {
    int status;
    std::string output;
};

// The tool sits in the same build tree as this test program (build/tests/).
fs::path Tool() {
    // The error code form keeps a failed read of the link from throwing; the function then falls
    // back to the configured build directory.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two steps up from the test program: build/tests/program gives build, and the tool's path
        // is added to that.
        const fs::path beside = self.parent_path().parent_path() / "tools" / "contentcheck" / "contentcheck";
        if (fs::exists(beside)) return beside;
    }
    return fs::path(testsupport::BuildDir()) / "tools" / "contentcheck" / "contentcheck";
}

CheckRun RunCheck(const fs::path& assets) {
    const fs::path tool = Tool();
    // Both paths are quoted for the shell, so they may hold blanks but must hold no single quote.
    // Stderr joins stdout so that one string holds the messages of both.
    const std::string cmd = "'" + tool.string() + "' '" + assets.string() + "' 2>&1";
    const auto run = testsupport::RunCommand(cmd);
    return {run.status, run.out};
}

// A copy of the real assets that one case breaks in one place.
class Fixture {
public:
    Fixture() : _dir(fs::path(testsupport::DataDir()) / "assets") {
        // The copy throws if a file is already there, so the data directory must not hold an
        // earlier assets folder. The real assets are only read.
        fs::copy(fs::path(testsupport::SourceDir()) / "assets", _dir, fs::copy_options::recursive);
    }
    const fs::path& dir() const { return _dir; }

    // The edit gets only the "rows" array, by reference, so adding, erasing and changing rows all
    // reach the document that Edit writes back.
    void Table(const std::string& name, const std::function<void(json& rows)>& edit) {
        Edit(_dir / "tables" / (name + ".json"), [&](json& doc) { edit(doc["rows"]); });
    }
    void Level(const std::string& name, const std::function<void(json& cfg)>& edit) {
        Edit(_dir / "levels" / (name + ".json"), edit);
    }
    // The first row whose ID is `id` (int or string).
    static json& Row(json& rows, const json& id) {
        // The reference points into `rows`: changes through it count, but adding or erasing rows
        // can make it invalid. Types matter in the comparison, so the number 0 does not match the
        // string "0".
        for (auto& r : rows)
            if (r["ID"] == id) return r;
        // Throwing makes a case fail loudly if the real content no longer has its row; otherwise
        // it would run on unbroken content and blame the tool.
        throw std::runtime_error("fixture has no row " + id.dump());
    }

private:
    static void Edit(const fs::path& file, const std::function<void(json&)>& edit) {
        json doc;
        {
            // The inner block closes the file before it is opened again for writing.
            std::ifstream in(file);
            doc = json::parse(in);
        }
        edit(doc);
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the tool reads it.
        std::ofstream(file) << doc.dump(1);
    }
    fs::path _dir;
};

struct BrokenCase {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    // May reach past the file name to the row, such as "角色表.json: row 0 (ID 0)"; it is matched as
    // plain text.
    const char* file;     // the file the message must name
    const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The cases rely on the state of the real content. Row 0 of 角色表 has nine stars, so one more gives
// the 10 of the message; emptying 关卡配置1 of ID 5 leaves a step from 4 to 6; cutting 文本表 from
// position 100 leaves 100 rows of the 130 the code reads. A change to the assets can therefore
// call for a change here, in the edit or in the expected text.
const BrokenCase kCases[] = {
    {"named_row_missing",
     [](Fixture& f) {
         // Erasing makes the iterator invalid, so the loop must stop right there.
         f.Table("道具表", [](json& rows) {
             for (auto it = rows.begin(); it != rows.end(); ++it)
                 if ((*it)["ID"] == 300019) { rows.erase(it); break; }
         });
     },
     "道具表.json", "no row with ID 300019, which the code names"},
    {"role_skill_unknown",
     [](Fixture& f) { f.Table("角色表", [](json& rows) { Fixture::Row(rows, 0)["技能"][0] = "skill099"; }); },
     "角色表.json: row 0 (ID 0)", "技能 names skill099, which 技能表 does not have"},
    {"labelled_skill_not_fourth",
     [](Fixture& f) { f.Table("角色表", [](json& rows) { std::swap(Fixture::Row(rows, 1)["技能"][2], Fixture::Row(rows, 1)["技能"][3]); }); },
     "角色表.json: row 1 (ID 1)", "skill009 must be the fourth skill"},
    {"too_many_stars",
     [](Fixture& f) { f.Table("角色表", [](json& rows) { Fixture::Row(rows, 0)["星星坐标"].push_back({1.0, 2.0}); }); },
     "角色表.json: row 0 (ID 0)", "星星坐标 holds 10 stars"},
    {"talent_role_unknown",
     [](Fixture& f) { f.Table("天赋表", [](json& rows) { Fixture::Row(rows, "skill001_1")["角色ID"] = 42; }); },
     "天赋表.json: row 0 (ID skill001_1)", "角色ID 42 is no row of 角色表"},
    {"talent_marker_not_digits",
     [](Fixture& f) { f.Table("天赋表", [](json& rows) { Fixture::Row(rows, "skill001_2")["标识符"] = "2.3"; }); },
     "天赋表.json: row 1 (ID skill001_2)", "must hold digits only"},
    {"talent_skill_unknown",
     [](Fixture& f) { f.Table("天赋表", [](json& rows) { Fixture::Row(rows, "talent_0_hp")["所属技能"] = "skill777"; }); },
     "天赋表.json", "所属技能 names skill777"},
    {"monster_debuff_unknown",
     [](Fixture& f) { f.Table("魔物表", [](json& rows) { Fixture::Row(rows, 10301)["DEBUFF"] = "buff99999"; }); },
     "魔物表.json", "(ID 10301): DEBUFF names buff99999, which BUFF表 does not have"},
    {"monster_drop_unknown",
     [](Fixture& f) { f.Table("魔物表", [](json& rows) { Fixture::Row(rows, 10301)["掉落"] = {2.0, 123456.0}; }); },
     "魔物表.json", "(ID 10301): 掉落 names the item 123456"},
    {"snare_as_drop_carrier",
     [](Fixture& f) { f.Table("魔物表", [](json& rows) { Fixture::Row(rows, 11501)["掉落"] = {0.0, 0.0}; }); },
     "魔物表.json", "(ID 11501): a snare (陷阱种) needs a 掉落 of its own"},
    {"chest_of_wrong_species",
     [](Fixture& f) { f.Table("魔物表", [](json& rows) { Fixture::Row(rows, 30001)["类型"] = 3; }); },
     "魔物表.json", "(ID 30001): the chests 30001, 30002, 30003 must be of 类型 16"},
    {"item_buff_unknown",
     [](Fixture& f) { f.Table("道具表", [](json& rows) { Fixture::Row(rows, 350001)["BuffID"] = {"buff10099"}; }); },
     "道具表.json", "(ID 350001): BuffID names buff10099"},
    {"heal_over_rounds_without_its_buff",
     [](Fixture& f) { f.Table("道具表", [](json& rows) { Fixture::Row(rows, 200002)["BuffID"] = json::array(); }); },
     "道具表.json", "(ID 200002): a heal over several rounds needs buff10000"},
    {"level_entry_unknown",
     [](Fixture& f) { f.Level("practice_00_1", [](json& cfg) { cfg["monsters"][0]["id"] = 99; }); },
     "practice_00_1.json: monsters[0]", "id 99 is no row of 魔物表"},
    {"level_entry_kind_differs",
     [](Fixture& f) { f.Level("practice_00_1", [](json& cfg) { cfg["items"][0]["type"] = 3; }); },
     "practice_00_1.json: items[0]", "type 3 differs from the 类型 4"},
    {"level_configuration_missing",
     [](Fixture& f) { f.Table("关卡表", [](json& rows) { Fixture::Row(rows, 0)["关卡配置1"] = "nowhere"; }); },
     "关卡表.json: row 0 (ID 0)", "names the level configuration nowhere, which assets/levels does not have"},
    {"level_configuration_unused",
     [](Fixture& f) { fs::copy_file(f.dir() / "levels" / "box_wood.json", f.dir() / "levels" / "box_spare.json"); },
     "box_spare.json", "no table cell names this level configuration"},
    {"practice_gap",
     [](Fixture& f) { f.Table("关卡表", [](json& rows) { Fixture::Row(rows, 5)["关卡配置1"] = ""; }); },
     "关卡表.json", "the levels of difficulty 1 skip from ID 4 to 6"},
    {"notice_placeholder_left_out",
     [](Fixture& f) { f.Table("通知表", [](json& rows) { Fixture::Row(rows, "DungeonsScene_8")["内容"] = "{0} is tired."; }); },
     "通知表.json", "(ID DungeonsScene_8): 内容 \"{0} is tired.\" leaves out {1}"},
    {"notice_placeholder_beyond_arguments",
     [](Fixture& f) { f.Table("通知表", [](json& rows) { Fixture::Row(rows, "BattleScene_1")["内容"] = "{0} broke {1}."; }); },
     "通知表.json", "uses {1}, but the code fills 1 argument(s)"},
    {"verbatim_text_with_placeholder",
     [](Fixture& f) { f.Table("文本表", [](json& rows) { rows[1]["内容"] = "Gone for {0} runs."; }); },
     "文本表.json: row 1", "is shown verbatim and must hold no braces"},
    {"stray_brace",
     [](Fixture& f) { f.Table("通知表", [](json& rows) { Fixture::Row(rows, "BattleScene_1")["内容"] = "Your {0 broke."; }); },
     "通知表.json", "(ID BattleScene_1): 内容 \"Your {0 broke.\": "},
    {"literal_brace",
     [](Fixture& f) { f.Table("通知表", [](json& rows) { Fixture::Row(rows, "BattleScene_1")["内容"] = "Your {0} broke {{sadly}}."; }); },
     "通知表.json", "(ID BattleScene_1): 内容 \"Your {0} broke {{sadly}}.\" holds a literal brace"},
    {"text_rows_missing",
     [](Fixture& f) { f.Table("文本表", [](json& rows) { rows.erase(rows.begin() + 100, rows.end()); }); },
     "文本表.json", "holds 100 rows; the code reads rows 0 to 129"},
    {"run_rune_group",
     [](Fixture& f) { f.Table("符文表", [](json& rows) { Fixture::Row(rows, "adcbuff_1_1")["类型"] = 1; }); },
     "符文表.json", "(ID adcbuff_1_1): 类型 must be 0"},
    {"rune_stone_drawable",
     [](Fixture& f) { f.Table("符文表", [](json& rows) { Fixture::Row(rows, "tzbuff_3")["类型"] = 2; }); },
     "符文表.json", "(ID tzbuff_3): 类型 2 would let the tower or the shop draw a rune stone"},
    {"buff_duration_refused",
     [](Fixture& f) { f.Table("BUFF表", [](json& rows) { Fixture::Row(rows, "buff10004")["持续回合"] = 1; }); },
     "BUFF表.json", "(ID buff10004): 持续回合 must be -1 or 2 and more"},
    {"buff_group_shared",
     [](Fixture& f) { f.Table("BUFF表", [](json& rows) { Fixture::Row(rows, "buff10038")["编号"] = 10004; }); },
     "BUFF表.json", "(ID buff10038): 编号 10004 is also the group of buff10004"},
    {"challenge_not_endless",
     [](Fixture& f) { f.Table("挑战难度表", [](json& rows) { rows.back()["层数"] = 30; }); },
     "挑战难度表.json", "the last difficulty must be endless"},
    {"challenge_pool_endless_draw",
     [](Fixture& f) {
         // The outer braces are the list, the next pair its one object, the inner ones its keys
         // and values: the pool is left with a single boss. The level file is what changes, but
         // the expected line names the row of 挑战难度表 that uses the pool.
         f.Level("challenge_pool_1", [](json& cfg) { cfg["bosses"] = json::array({{{"id", 11302}, {"name", "x"}, {"number", 1}, {"type", 13}}}); });
     },
     "挑战难度表.json: row 0 (ID difficult_1)", "卡牌池 bosses needs a monster other than"},
    {"map_debuff_unknown",
     [](Fixture& f) { f.Table("地图表", [](json& rows) { rows[0]["debuff"] = "buff10003"; }); },
     "地图表.json: row 0", "debuff buff10003 is none of the map debuffs"},
    {"map_group_with_chest",
     [](Fixture& f) { f.Level("dungeon_heath", [](json& cfg) { cfg["monsters"][0] = {{"id", 30002}, {"name", "x"}, {"number", 1}, {"type", 16}}; }); },
     "地图表.json: row 0", "魔物组 monsters holds the chest 30002"},
    {"starting_deck_over_rated_count",
     [](Fixture& f) { f.Table("地图尺寸表", [](json& rows) { rows[0]["我方额定牌数"] = 10; }); },
     "地图表.json: row 0", "may exceed the rated count 10 of mapsize_0"},
    {"too_many_entrances",
     [](Fixture& f) { f.Table("地图尺寸表", [](json& rows) { rows[1]["人数"] = 3; }); },
     "地图尺寸表.json: row 1 (ID mapsize_1)", "人数 3"},
    {"board_too_small",
     [](Fixture& f) { f.Table("地图尺寸表", [](json& rows) { rows[0]["金棋子数"] = 6; }); },
     "地图尺寸表.json: row 0 (ID mapsize_0)", "monster pieces may not fit"},
    {"cell_left_out",
     [](Fixture& f) { f.Table("角色表", [](json& rows) { Fixture::Row(rows, 0).erase("开局满"); }); },
     "角色表.json: row 0 (ID 0)", "has no cell for the column 开局满"},
    {"broken_json",
     [](Fixture& f) { std::ofstream(f.dir() / "tables" / "技能表.json") << "{\"rows\": [ {\"ID\": "; },
     "技能表.json", "is not valid JSON"},
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, FailsWithMessageNamingFileAndRow) {
    // Made anew in each case, so the breaks do not add up.
    Fixture f;
    GetParam().breakIt(f);
    const CheckRun r = RunCheck(f.dir());
    // Status 1 means problems were found; another non-zero status, as from a crash or a tool that
    // is not there, must not pass as a failed check.
    EXPECT_EQ(r.status, 1) << r.output;
    bool found = false;
    std::string line;
    // Goes through the output line by line. For "a", a newline and "b", the first pass takes "a"
    // from 0 to 1 and moves on to 2; the second finds no newline, takes "b" up to the size 3 and
    // sets start to 4, which ends the loop.
    for (size_t start = 0; start < r.output.size();) {
        size_t end = r.output.find('\n', start);
        if (end == std::string::npos) end = r.output.size();
        line = r.output.substr(start, end - start);
        // Both parts must stand in one line: with several messages, the file of one and the text
        // of another would otherwise count as a match. Further lines are allowed, since one break
        // may upset more than one rule.
        if (line.find(GetParam().file) != std::string::npos && line.find(GetParam().message) != std::string::npos) {
            found = true;
            break;
        }
        start = end + 1;
    }
    EXPECT_TRUE(found) << "expected a line naming " << GetParam().file << " with \"" << GetParam().message
                       << "\", got:\n" << r.output;
}

// The case name becomes the end of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OneBreakEach, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

TEST(ContentCheck, RealContentPasses) {
    const CheckRun r = RunCheck(fs::path(testsupport::SourceDir()) / "assets");
    EXPECT_EQ(r.status, 0) << r.output;
    // Valid content gives no output at all, so even a message that leaves the status at 0 fails
    // here.
    EXPECT_EQ(r.output, "");
}

}  // namespace
