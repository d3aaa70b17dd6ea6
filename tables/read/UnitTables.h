#pragma once
// The tables that have graph units, their fields in order, the kind of each
// field and whether it has a write port. This list is the one source of the
// 144 unit classes: tools/tableunits generates them from it, and the tests
// check the generated ports against it.
//
// Identifiers are not written here: a table's and a field's identifier are the
// ones the table database's content gives them (derived from their names),
// except the table 关卡表, whose identifier is fixed.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/tabledb/Kinds.h"

namespace TableUnits {

using FieldKind = tabledb::FieldKind;

constexpr bool IsAsset(FieldKind k) {
    return k == FieldKind::Image || k == FieldKind::Sound || k == FieldKind::LevelConfig;
}

struct Field {
    std::string_view name;
    FieldKind kind;
    bool writable;
    std::string_view enumName = {};  // the game enumeration of an Enum field
};

struct Table {
    std::string_view name;
    std::span<const Field> fields;
    // Set only for a table whose identifier does not come from its name.
    bool hasFixedId = false;
    uint64_t fixedFirst = 0, fixedSecond = 0;
};

// The nine unit classes of every table: the table's name followed by these.
inline constexpr std::array<std::string_view, 9> UNIT_KINDS = {
    "Count", "GetById", "GetByIndex", "GetByName", "Create", "Delete", "SetById", "SetByIndex", "SetByName"};

namespace detail {
using K = FieldKind;
inline constexpr Field 魔物表[] = {
    {"name", K::RowName, true},        {"ID", K::Int, true},      {"图片", K::String, true},
    {"类型", K::Enum, true, "MonsterType"}, {"精英", K::Bool, true},    {"最大数量", K::Int, true},
    {"基础HP", K::Int, true},          {"基础伤害", K::Int, true}, {"DebuffID", K::StringList, true},
    {"暴击", K::Int, true},            {"闪避", K::Int, true},     {"破甲", K::Int, true},
    {"猛攻", K::Int, true},
};
inline constexpr Field 角色表[] = {
    {"ID", K::Int, true},          {"name", K::RowName, true},   {"可战斗", K::Bool, true},
    {"生命", K::Int, true},        {"护甲", K::Int, true},       {"攻击", K::Int, true},
    {"技能", K::StringList, true}, {"棋子ID", K::String, true},  {"立绘1", K::String, true},
    {"立绘2", K::String, true},    {"头像", K::String, true},    {"棋头像", K::String, true},
    {"选择头像", K::String, true}, {"暴击", K::Int, true},       {"闪避", K::Int, true},
    {"精准", K::Int, true},        {"招架", K::Int, true},       {"体力", K::Int, true},
    {"技能资源", K::Int, true},    {"开局满", K::Bool, true},    {"星星坐标", K::Vec2List, true},
    {"无法力", K::Bool, true},     {"技能资源图", K::Image, false},
};
inline constexpr Field 道具表[] = {
    {"name", K::RowName, true},        {"ID", K::Int, true},
    {"类型", K::Enum, true, "CardType"}, {"图片", K::String, true},
    {"耐久", K::Int, true},            {"护甲", K::Int, true},
    {"伤害", K::Int, true},            {"生命", K::Int, true},
    {"生命恢复", K::Vec2, true},       {"牌面描述", K::Text, true},
    {"BuffID", K::StringList, true},   {"DebuffID", K::StringList, true},
    {"小类型", K::Enum, true, "MiniCardType"}, {"生命恢复比", K::Vec2, true},
    {"暴击", K::Int, true},            {"闪避", K::Int, true},
    {"精准", K::Int, true},            {"恢复", K::Int, true},
    {"诅咒", K::Int, true},            {"招架", K::Int, true},
    {"体力", K::Vec2, true},
};
inline constexpr Field 等级经验表[] = {
    {"name", K::RowName, true}, {"ID", K::Int, true}, {"经验值", K::Float, true}, {"天赋数量", K::Int, true},
};
inline constexpr Field 关卡表[] = {
    {"ID", K::Int, true},     {"name", K::RowName, true}, {"关卡配置", K::LevelConfig, false}, {"坐标", K::Vec2, true},
    {"图片", K::String, true}, {"文本", K::Text, true},     {"居中坐标", K::Vec2, true},
};
inline constexpr Field 魔物类型表[] = {
    {"ID", K::Enum, true, "MonsterType"}, {"name", K::RowName, true},  {"单色大图", K::String, true},
    {"彩色大图", K::String, true},        {"彩色小图", K::String, true}, {"单色小图", K::String, true},
};
inline constexpr Field 地图表[] = {
    {"ID", K::String, true},          {"name", K::RowName, true},        {"权重", K::Int, true},
    {"道路图片", K::StringList, true}, {"障碍图片", K::StringList, true},
};
inline constexpr Field 通知表[] = {
    {"name", K::RowName, true}, {"类型", K::Int, true}, {"内容", K::Text, true},
    {"ID", K::String, true},    {"颜色", K::Int, true}, {"音效", K::Sound, false},
};
inline constexpr Field BUFF表[] = {
    {"ID", K::String, true},   {"name", K::RowName, true},       {"图标", K::Image, false},
    {"类型", K::Enum, true, "BuffMode"}, {"道具点倍率", K::Float, true}, {"持续回合", K::Int, true},
    {"生命恢复P", K::Float, true},
};
inline constexpr Field 技能表[] = {
    {"ID", K::String, true}, {"name", K::RowName, true}, {"被动", K::Bool, true},
    {"描述", K::Text, true},  {"图标", K::String, true},  {"消耗", K::Int, true},
};
inline constexpr Field 棋子表[] = {
    {"ID", K::String, true},       {"name", K::RowName, true},   {"棋子图片", K::String, true},
    {"白边图片", K::String, true}, {"夜晚图片", K::String, true},
};
inline constexpr Field 挑战难度表[] = {
    {"ID", K::String, true},       {"name", K::RowName, true},    {"层数", K::Int, true},
    {"魔物数量", K::Int, true},    {"牌数上限", K::Int, true},    {"魔物池", K::IntList, true},
    {"精英池", K::IntList, true},  {"RGB", K::Rgba, true},
};
inline constexpr Field 地图尺寸表[] = {
    {"ID", K::String, true},       {"name", K::RowName, true},     {"我方牌数", K::Int, true},
    {"我方额定牌数", K::Int, true}, {"魔物牌数", K::Int, true},     {"尺寸范围", K::Vec2, true},
    {"人数", K::Int, true},        {"魔物数范围", K::Vec2, true},
};
inline constexpr Field 文本表[] = {
    {"name", K::RowName, true}, {"内容", K::Text, true}, {"备注", K::String, true},
};
inline constexpr Field 道具类型表[] = {
    {"ID", K::Enum, true, "MiniCardType"}, {"name", K::RowName, true}, {"单色大图", K::String, true},
};
inline constexpr Field 天赋表[] = {
    {"name", K::RowName, true}, {"ID", K::String, true},   {"标识符", K::String, true}, {"角色ID", K::Int, true},
    {"所属技能", K::String, true}, {"描述", K::Text, true}, {"极品天赋", K::Bool, true},
};
}  // namespace detail

inline constexpr Table TABLES[] = {
    {"魔物表", detail::魔物表},
    {"角色表", detail::角色表},
    {"道具表", detail::道具表},
    {"等级经验表", detail::等级经验表},
    {"关卡表", detail::关卡表, true, 0x4046B45603C1CBECull, 0x1AAAA4B53C5BF8A0ull},
    {"魔物类型表", detail::魔物类型表},
    {"地图表", detail::地图表},
    {"通知表", detail::通知表},
    {"BUFF表", detail::BUFF表},
    {"技能表", detail::技能表},
    {"棋子表", detail::棋子表},
    {"挑战难度表", detail::挑战难度表},
    {"地图尺寸表", detail::地图尺寸表},
    {"文本表", detail::文本表},
    {"道具类型表", detail::道具类型表},
    {"天赋表", detail::天赋表},
};

// The game enumerations that fields carry, declared to the runtime by name.
inline constexpr std::string_view ENUMS[] = {"MonsterType", "CardType", "MiniCardType", "BuffMode"};

constexpr bool ListIsConsistent() {
    for (auto& t : TABLES)
        for (auto& f : t.fields) {
            if (f.writable == IsAsset(f.kind)) return false;  // exactly the asset fields lack a write port
            if ((f.kind == FieldKind::Enum) == f.enumName.empty()) return false;
        }
    return true;
}
static_assert(ListIsConsistent());

constexpr size_t FieldCount() {
    size_t n = 0;
    for (auto& t : TABLES) n += t.fields.size();
    return n;
}
static_assert(std::size(TABLES) == 16 && FieldCount() == 132);

}  // namespace TableUnits
