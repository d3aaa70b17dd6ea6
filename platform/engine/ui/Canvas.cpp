/*
 * Chooses a canvas's event camera and finds the canvas an object belongs to.
 */
#include "platform/engine/ui/Canvas.h"

namespace engine {

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::Overlay) return nullptr;
    return worldCamera.Get();
}

Canvas* Canvas::RootOf(const SceneObject* obj) {
    Canvas* found = nullptr;
    for (const SceneObject* o = obj; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
