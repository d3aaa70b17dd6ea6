/*
 * Describes the game's tables in code and can create an empty database with that layout. Build
 * lists each table with its row key and typed columns, and Tables keeps that list as the single
 * shared copy that the look-ups search. MakeEmpty walks the same list and uses AddFields to create
 * every table and field, so a database made here follows the schema without a second definition.
 * Column names are matched exactly, and the order of the unit columns carries meaning as port
 * numbers.
 */
#include "foundation/tables/TableSchema.h"

#include "platform/tabledb/StableIds.h"

using tabledb::FieldKind;

namespace {

// Short names that keep the column lists below readable. Each table has exactly one N column,
// called name, though its place in the list varies.
constexpr FieldKind I = FieldKind::Int, F = FieldKind::Float, B = FieldKind::Bool, S = FieldKind::String,
                    T = FieldKind::Text, V = FieldKind::Vec2, C = FieldKind::Rgba, E = FieldKind::Enum,
                    SL = FieldKind::StringList, IL = FieldKind::IntList, VL = FieldKind::Vec2List,
                    IMG = FieldKind::Image, SND = FieldKind::Sound, LV = FieldKind::LevelConfig,
                    N = FieldKind::RowName;

// One column as written in the lists below, before Make adds its port number. The enumeration name
// is given after the kind, as in {"类型", E, "MonsterType"}, and can be left out for other kinds.
struct Col {
    std::string_view name;
    FieldKind kind;
    std::string_view enumName = {};
};

// Unit columns first (their order is the nodes' port order), then the columns
// only the game reads.
TableSchema::Table Make(std::string_view name, TableSchema::RowKey key, bool units, std::initializer_list<Col> unitCols,
                        std::initializer_list<Col> gameCols) {
    TableSchema::Table t{name, key, units, {}};
    int order = 0;
    // Ports count from 1, and 0 marks a column without one. In 魔物表, name gets 1, ID gets 2 and 猛攻
    // gets 13, while DEBUFF from the game list gets 0. Inserting or moving a unit column renumbers
    // all that follow, so a new column belongs at the end of the list unless the ports are meant
    // to shift. With units false the counter never moves and every column gets 0.
    for (const Col& c : unitCols) t.columns.push_back({c.name, c.kind, units ? ++order : 0, c.enumName});
    for (const Col& c : gameCols) t.columns.push_back({c.name, c.kind, 0, c.enumName});
    return t;
}

std::vector<TableSchema::Table> Build() {
    using K = TableSchema::RowKey;
    std::vector<TableSchema::Table> v;
    // DebuffID, a string list, and DEBUFF, a single string, are two separate columns.
    v.push_back(Make("魔物表", K::FirstById, true,
                     {{"name", N}, {"ID", I}, {"图片", S}, {"类型", E, "MonsterType"}, {"精英", B}, {"最大数量", I}, {"基础HP", I},
                      {"基础伤害", I}, {"DebuffID", SL}, {"暴击", I}, {"闪避", I}, {"破甲", I}, {"猛攻", I}},
                     {{"DEBUFF", S}, {"护甲", I}, {"掉落", V}, {"毒性", B}, {"狂气", I}}));
    v.push_back(Make("角色表", K::FirstById, true,
                     {{"ID", I},       {"name", N},     {"可战斗", B},   {"生命", I},     {"护甲", I},
                      {"攻击", I},     {"技能", SL},    {"棋子ID", S},   {"立绘1", S},    {"立绘2", S},
                      {"头像", S},     {"棋头像", S},   {"选择头像", S}, {"暴击", I},     {"闪避", I},
                      {"精准", I},     {"招架", I},     {"体力", I},     {"技能资源", I}, {"开局满", B},
                      {"星星坐标", VL}, {"无法力", B},  {"技能资源图", IMG}},
                     {}));
    v.push_back(Make("道具表", K::FirstById, true,
                     {{"name", N},       {"ID", I},       {"类型", E, "CardType"}, {"图片", S}, {"耐久", I},
                      {"护甲", I},       {"伤害", I},     {"生命", I},     {"生命恢复", V},   {"牌面描述", T},
                      {"BuffID", SL},    {"DebuffID", SL}, {"小类型", E, "MiniCardType"}, {"生命恢复比", V}, {"暴击", I},
                      {"闪避", I},       {"精准", I},     {"恢复", I},     {"诅咒", I},       {"招架", I},
                      {"体力", V}},
                     {{"TP", I},
                      {"枪械", B},
                      {"特效伤害", V},
                      {"修复耐久", I},
                      {"修复能量", I},
                      {"修复弹药", I},
                      {"修复盾牌", I},
                      {"音效", SND}}));
    v.push_back(Make("等级经验表", K::FirstById, true, {{"name", N}, {"ID", I}, {"经验值", F}, {"天赋数量", I}}, {}));
    v.push_back(Make("关卡表", K::FirstById, true,
                     {{"ID", I}, {"name", N}, {"关卡配置", LV}, {"坐标", V}, {"图片", S}, {"文本", T}, {"居中坐标", V}},
                     {{"关卡配置1", LV},
                      {"关卡配置2", LV},
                      {"关卡配置3", LV},
                      {"魔晶石", I},
                      {"圣器能量", I},
                      {"幸运硬币", I}}));
    // This table and 道具类型表 are the two keyed LastById, and both have an enumeration as their ID.
    // MonsterType is also the kind of 类型 in 魔物表, and MiniCardType that of 小类型 in 道具表.
    v.push_back(Make("魔物类型表", K::LastById, true,
                     {{"ID", E, "MonsterType"}, {"name", N}, {"单色大图", S}, {"彩色大图", S}, {"彩色小图", S}, {"单色小图", S}},
                     {{"描述", S}}));
    v.push_back(Make("地图表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"权重", I}, {"道路图片", SL}, {"障碍图片", SL}},
                     {{"平地图", S},
                      {"魔物组", LV},
                      {"缩略图", S},
                      {"debuff", S},
                      {"首领战斗", SL},
                      {"战斗音乐", SL},
                      {"地图音乐", S}}));
    // The name 内容 is repeated in the notice entries of NamedIdentifiers, so renaming the column
    // means changing those as well.
    v.push_back(Make("通知表", K::FirstById, true,
                     {{"name", N}, {"类型", I}, {"内容", T}, {"ID", S}, {"颜色", I}, {"音效", SND}}, {}));
    v.push_back(Make("BUFF表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"图标", IMG}, {"类型", E, "BuffMode"}, {"道具点倍率", F}, {"持续回合", I},
                      {"生命恢复P", F}},
                     {{"描述", S},
                      {"减益", B},
                      {"编号", E},
                      {"叠加", B},
                      {"生命恢复", I},
                      {"攻击", I},
                      {"护甲", I},
                      {"暴击", I},
                      {"麻痹", I},
                      {"吸血", F}}));
    v.push_back(Make("技能表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"被动", B}, {"描述", T}, {"图标", S}, {"消耗", I}}, {}));
    v.push_back(Make("棋子表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"棋子图片", S}, {"白边图片", S}, {"夜晚图片", S}}, {{"描述", S}}));
    v.push_back(Make("挑战难度表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"层数", I}, {"魔物数量", I}, {"牌数上限", I}, {"魔物池", IL},
                      {"精英池", IL}, {"RGB", C}},
                     {{"掉落几率", I},
                      {"金宝箱物品", LV},
                      {"银宝箱物品", LV},
                      {"木宝箱物品", LV},
                      {"奖励层", I},
                      {"卡牌池", LV},
                      {"道具几率", I},
                      {"精英几率", I},
                      {"战斗音乐", S},
                      {"奖励倍率", F},
                      {"宝藏碎片", I},
                      {"圣器能量", I},
                      {"幸运硬币", I},
                      {"魔水晶", I}}));
    v.push_back(Make("地图尺寸表", K::FirstById, true,
                     {{"ID", S}, {"name", N}, {"我方牌数", I}, {"我方额定牌数", I}, {"魔物牌数", I},
                      {"尺寸范围", V}, {"人数", I}, {"魔物数范围", V}},
                     {{"白棋牌数", I},
                      {"金棋BOSS数", I},
                      {"强化概率", I},
                      {"随机强化", I},
                      {"蓝棋子数", I},
                      {"金棋子数", I},
                      {"金棋牌数", I},
                      {"首领容败次数", I},
                      {"篝火上限", I},
                      {"符文", B},
                      {"魔法塔", B},
                      {"魔法石", B},
                      {"商店", B},
                      {"牌池", LV},
                      {"魔晶石", I},
                      {"幸运硬币", I},
                      {"圣器能量", I}}));
    // Rows are found by position and there is no ID column. NamedIdentifiers::TextArgs counts on
    // the same positions, so inserting a row in the middle would shift every later text away from
    // its argument count.
    v.push_back(Make("文本表", K::Position, true, {{"name", N}, {"内容", T}, {"备注", S}}, {}));
    v.push_back(Make("道具类型表", K::LastById, true, {{"ID", E, "MiniCardType"}, {"name", N}, {"单色大图", S}},
                     {{"体力消耗", I}, {"描述", S}}));
    v.push_back(Make("天赋表", K::FirstById, true,
                     {{"name", N}, {"ID", S}, {"标识符", S}, {"角色ID", I}, {"所属技能", S}, {"描述", T},
                      {"极品天赋", B}},
                     {{"生命上限", I},
                      {"基础攻击", I},
                      {"基础防御", I},
                      {"新武器耐久", I},
                      {"新防具耐久", I},
                      {"激活等级", I}}));
    // Units are off from here to the end of the list, so the columns stand in the first list but
    // receive no ports.
    v.push_back(Make("符文表", K::FirstById, false,
                     {{"ID", S}, {"name", N}, {"图片", S}, {"类型", I}, {"描述", S}}, {}));
    // Shares IDs such as "difficult_1" with 挑战难度表, so an ID alone does not say which of the two is
    // meant.
    v.push_back(Make("关卡难度表", K::FirstById, false,
                     {{"ID", S}, {"攻击", I}, {"护甲", I}, {"生命上限", I}, {"描述", S}, {"name", N},
                      {"金宝箱物品", LV}, {"银宝箱物品", LV}, {"木宝箱物品", LV}},
                     {}));
    v.push_back(Make("冒险文字表", K::Position, false, {{"name", N}}, {}));
    return v;
}

}  // namespace

// Scans in column order and returns null for an unknown name. The pointer leads into this table's
// own vector, so it is valid only while that table lives and its columns stay unchanged.
const TableSchema::Column* TableSchema::Table::Find(std::string_view column) const {
    for (const Column& c : columns)
        if (c.name == column) return &c;
    return nullptr;
}

const TableSchema::Column* TableSchema::Table::IdColumn() const {
    // Tables read by position, such as 文本表, give null by rule and not because a search failed.
    // Every other table in Build has a column named ID, so callers must handle null only for
    // positional ones.
    return key == RowKey::Position ? nullptr : Find("ID");
}

const std::vector<TableSchema::Table>& TableSchema::Tables() {
    // Built on the first call and then kept; the language makes this initialisation safe across
    // threads. As the vector is const, references and pointers into it remain valid for the rest
    // of the program.
    static const std::vector<Table> tables = Build();
    return tables;
}

const TableSchema::Table* TableSchema::Find(std::string_view table) {
    // The result points into the shared list, so callers can keep it; an unknown table gives null.
    for (const Table& t : Tables())
        if (t.name == table) return &t;
    return nullptr;
}

// The field ID is formed from table and column name together, since names such as ID and 描述 recur
// in many tables. Renaming either one changes the input to that ID. Fields are added in schema
// order, unit columns before game columns.
void TableSchema::AddFields(const Table& table, tabledb::Table& into) {
    for (const Column& c : table.columns)
        into.AddField(tabledb::FieldId(table.name, c.name), std::string(c.name), c.kind);
}

std::unique_ptr<tabledb::Database> TableSchema::MakeEmpty() {
    auto db = std::make_unique<tabledb::Database>();
    // The table must be added first, because AddFields fills the object that AddTable returns.
    // Only tables and fields are created, no rows, and the caller owns the database.
    for (const Table& t : Tables()) AddFields(t, db->AddTable(tabledb::TableId(t.name), std::string(t.name)));
    return db;
}
