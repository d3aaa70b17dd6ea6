/*
 * Gives each field kind its zero or empty starting cell, and judges by that same mapping whether a
 * cell suits a kind.
 */
#include "platform/tabledb/Kinds.h"

namespace tabledb {

Cell StartingCell(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::Enum: return int32_t{0};
        case FieldKind::Float: return 0.0f;
        case FieldKind::Bool: return false;
        case FieldKind::Vec2: return engine::Vec2{};
        case FieldKind::Rgba: return engine::Rgba{0, 0, 0, 0};
        case FieldKind::StringList: return std::vector<std::string>{};
        case FieldKind::IntList: return std::vector<int32_t>{};
        case FieldKind::Vec2List: return std::vector<engine::Vec2>{};
        case FieldKind::String:
        case FieldKind::Text:
        case FieldKind::Image:
        case FieldKind::Sound:
        case FieldKind::LevelConfig:
        case FieldKind::RowName: return std::string{};
    }
    // Reached only by a value outside the enumeration, which is thus treated like Int.
    return int32_t{0};
}

// Compares the variant alternative, not the value, so an Image cell also fits String.
bool CellFits(FieldKind kind, const Cell& cell) { return cell.index() == StartingCell(kind).index(); }

}  // namespace tabledb
