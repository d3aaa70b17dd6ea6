#pragma once
// One board tile: its picture, its light, and the tap that walks to it. A
// release counts as a tap only when nothing but the tile lies under the
// pointer and the pointer has not moved from where the press began, so a drag
// of the map never taps.
#include <functional>
#include <string>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Image.h"

class DungeonMap;

class MapCell : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // The tile's size in interface units: the board's layout steps by it.
    static constexpr float width = 302;
    static constexpr float height = 223;
    static inline const std::string TEMPLATE = "Prefabs/obj_maps";
    static inline const std::string IMG_PRE = "Images/Maps/";
    // How far (in viewport units) a release may lie from its press and still tap.
    static constexpr float TAP_SLOP = 0.005f;
    static constexpr engine::Rgba LIT{150 / 255.0f, 1, 146 / 255.0f, 1};

    engine::Handle<engine::Image> mapImg;
    engine::Handle<DungeonMap> map;
    Vec2Int idx{};
    std::function<void(Vec2Int)> onClick;

    // The tile template under parent; null without it.
    static MapCell* Create(engine::SceneObject* parent);
    // The theme's picture for a cell of kind `type` (drawn once per cell on the
    // order stream, kept with the run).
    void SetRoad(const std::string& mapId, MapCellType type, Vec2Int idx);
    void Light();
    void PutOut();
    bool lit() const;
    // More than one interface element under the screen point.
    static bool IsPointerOverUI(Vec2 screenPosition);

    // The press only has to reach the tile for its release to come here.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& e) override;
};
