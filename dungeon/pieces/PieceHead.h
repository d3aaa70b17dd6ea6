#pragma once
// The head-up row of a placed role: its portrait, its stamina bar and text,
// and a tap that picks the role and centres the view on it.
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/routine/Routine.h"

class DungeonMap;
class Piece;

class PieceHead : public engine::Component {
public:
    static inline const std::string HEAD_PATH = "Images/Heroes/Common/{0}{1}.png";
    // The stamina text and the bar run to a new value over this long.
    static constexpr float BEAT_SECONDS = 0.3f;

    engine::Handle<engine::Image> head;
    std::shared_ptr<engine::Sprite> bgOnSelect;
    std::shared_ptr<engine::Sprite> bgUnselect;
    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> actText;
    // The role's name, for whoever reads the row.
    engine::Handle<engine::Text> nameText;
    engine::Handle<DungeonMap> map;
    int maxAction = 0;

    Piece* piece() const;
    // Stores the piece, takes its maximum stamina, then OnPieceChanged.
    void SetPiece(Piece* p);
    // With jump at once; otherwise bar and text run there over BEAT_SECONDS.
    void SetAction(int action, bool jump);
    // Without a value the selection flips.
    void OnSelect(std::optional<bool> selected = std::nullopt);
    void OnPieceChanged();
    void OnClick();
    bool selected() const { return _selected; }

private:
    float Fill(int action) const;
    std::string Caption(int action) const;

    engine::Handle<Piece> _piece;
    bool _selected = false;
    engine::RoutineHandle _beat;
};
