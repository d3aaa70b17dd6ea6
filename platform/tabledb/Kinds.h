#pragma once
// Value kinds of fields and the C++ types through which they are read.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace tabledb {

enum class FieldKind : uint8_t {
    Int = 1,      // int32_t
    Float,        // float
    Bool,         // bool
    String,       // std::string
    Text,         // std::string (a long string)
    Vec2,         // engine::Vec2
    Rgba,         // engine::Rgba
    Enum,         // an enumeration, stored as its integer
    StringList,   // std::vector<std::string>
    IntList,      // std::vector<int32_t>
    Vec2List,     // std::vector<engine::Vec2>
    Image,        // ImageRef
    Sound,        // SoundRef
    LevelConfig,  // LevelConfigRef
    RowName,      // the row's own name, std::string
};
inline constexpr uint8_t FIELD_KIND_LAST = static_cast<uint8_t>(FieldKind::RowName);

constexpr std::string_view KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::Text: return "text";
        case FieldKind::Vec2: return "Vec2";
        case FieldKind::Rgba: return "Rgba";
        case FieldKind::Enum: return "enum";
        case FieldKind::StringList: return "list of string";
        case FieldKind::IntList: return "list of int";
        case FieldKind::Vec2List: return "list of Vec2";
        case FieldKind::Image: return "image reference";
        case FieldKind::Sound: return "sound reference";
        case FieldKind::LevelConfig: return "level-configuration reference";
        case FieldKind::RowName: return "row name";
    }
    return "unknown kind";
}

// Asset references: the asset's name or path, empty for none.
template <FieldKind K>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};
using ImageRef = AssetRef<FieldKind::Image>;
using SoundRef = AssetRef<FieldKind::Sound>;
using LevelConfigRef = AssetRef<FieldKind::LevelConfig>;

// One stored cell. Enumerations are held as int32_t, texts and asset
// references as std::string.
using Cell = std::variant<int32_t, float, bool, std::string, engine::Vec2, engine::Rgba,
                          std::vector<std::string>, std::vector<int32_t>, std::vector<engine::Vec2>>;

// The starting value of a cell of this kind (zeros, empty texts and lists).
Cell StartingCell(FieldKind kind);
// Whether a cell holds the representation of this kind.
bool CellFits(FieldKind kind, const Cell& cell);

}  // namespace tabledb
