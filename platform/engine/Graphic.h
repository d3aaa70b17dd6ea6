#pragma once
// Base of the drawn widgets (text, image): a colour with alpha, and whether the
// widget takes pointer raycasts.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Graphic : public Component {
public:
    Rgba color{1, 1, 1, 1};
    bool raycastTarget = true;
};

// The opacity of an object and everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
