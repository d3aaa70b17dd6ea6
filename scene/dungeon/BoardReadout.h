#pragma once
// What the board says in words, for whoever reads the screen as text: each
// piece's and cell's caption, each shop slot's, and the board plan (the grid
// in rows of symbols with the roles' stamina and the run's purse). Each
// watches the state it tells and rewrites its texts only when that changed,
// so a frame without a change costs a few comparisons and no allocation.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class DungeonMap;
class GoodsItem;
class MapCell;
class Piece;

namespace BoardWords {
// "Prowler (red monster)", "Maelis Rime (role)", "Oatcake (food)" ...
std::string PieceName(const Piece& p);
// What the piece's act button does: "Fight Prowler", "Eat Oatcake" ...
std::string Act(const Piece& p);
// "r3 c4"
std::string At(Vec2Int idx);
// The two letters of a cell in the plan.
std::string Symbol(MapCellType grid, const Piece* piece, int entrance);
}  // namespace BoardWords

// On a piece template: the pick button's caption and the act button's.
class PieceCaption : public engine::Component {
public:
    engine::Handle<engine::Text> pickLabel;
    std::vector<engine::Handle<engine::Text>> actLabels;

protected:
    void Update(float dt) override;

private:
    uint64_t _seen = 0;
};

// On the tile template: "road r3 c4", with "lit" while a walk can end there.
class CellCaption : public engine::Component {
public:
    engine::Handle<engine::Text> label;

protected:
    void Update(float dt) override;

private:
    uint64_t _seen = 0;
};

// On a shop slot: what the good is, or that it is sold out.
class GoodsCaption : public engine::Component {
public:
    engine::Handle<engine::Text> label;

protected:
    void Update(float dt) override;

private:
    uint64_t _seen = 0;
};

// The board plan: a key, a column header, one text per row, the roles with
// their stamina and the run's purse.
class BoardPlan : public engine::Component {
public:
    engine::Handle<DungeonMap> board;
    engine::Handle<engine::Text> header;
    engine::Handle<engine::Text> purse;
    engine::Handle<engine::Text> status;
    engine::ObjectRef rowsParent;
    float rowHeight = 24;

    // Rebuilds the texts now.
    void Refresh();

protected:
    void Update(float dt) override;

private:
    uint64_t Fingerprint() const;
    uint64_t _seen = 0;
};

// Lays its children out in a column (or a row) whenever they change; with
// perLine, a new line starts every perLine children, lineStep further on.
class StackChildren : public engine::Component {
public:
    engine::Vec2 step{0, -100};
    engine::Vec2 first{0, 0};
    int perLine = 0;
    engine::Vec2 lineStep{0, 0};

protected:
    void Update(float dt) override;

private:
    uint64_t _seen = 0;
};
