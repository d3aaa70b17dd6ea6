// Role placement and its confirmation, picking, lighting the cells and pieces
// a picked role can reach, walking, and the death of a role.
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/Piece.h"

void DungeonMap::OnPieceClick(Piece* /*piece*/, bool /*center*/) {}

void DungeonMap::OnCellClick(Vec2Int /*idx*/) {}

void DungeonMap::ShowSelectUI(int /*entranceIdx*/, Piece* /*replacePiece*/) {}

void DungeonMap::OnRoleSelected(int /*entranceIdx*/, int /*roleId*/, Piece* /*replacePiece*/) {}

Piece* DungeonMap::CreateARolePiece(Vec2Int /*idx*/, int /*cid*/, int /*entranceIdx*/) { return nullptr; }

void DungeonMap::OnRolePieceCreated() {}

void DungeonMap::ConfirmRoles() {}

void DungeonMap::LightWalkableCells() {}

void DungeonMap::LightAllCellInRange(bool /*light*/) {}

void DungeonMap::LightWalkableCell(int /*row*/, int /*col*/, Piece* /*piece*/, bool /*light*/) {}

void DungeonMap::VisibleElemtPick() {}

void DungeonMap::PutOutWalkableCells() {}

void DungeonMap::CancelAllSelected() {}

void DungeonMap::CancelMonsterPick() {}

engine::Routine DungeonMap::MoveToEmptyPos(Piece* /*piece*/, Vec2Int /*to*/) { co_return; }

engine::Routine DungeonMap::MoveToByPath(std::vector<Vec2Int> /*path*/, Piece* /*piece*/,
                                         std::function<void()> /*onLast*/, bool /*showArrow*/) {
    co_return;
}

engine::Routine DungeonMap::RolePieceStep(std::vector<Vec2Int> /*path*/) { co_return; }

engine::Routine DungeonMap::OnRoleDead(Piece* /*role*/) { co_return; }
