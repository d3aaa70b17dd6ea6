#pragma once
// An interface rectangle: the anchored position and size of a widget inside its
// parent's rectangle (anchors and pivot as fractions 0..1 of the rectangles).
// The interface layer builds layout and raycasts on top of it.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class UiRect : public Component {
public:
    Vec2 anchoredPosition{};
    Vec2 size{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

}  // namespace engine
