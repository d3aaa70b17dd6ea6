#pragma once
// The root of an interface tree. A root canvas covers the screen: in Overlay
// mode its world units are screen pixels (origin bottom-left); in Camera mode it
// sits in front of its camera, scaled so one canvas unit is one screen pixel.
// Canvases of higher sortingOrder are drawn, and hit, above lower ones.
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/geometry/Camera.h"

namespace engine {

class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera };
    RenderMode renderMode = RenderMode::Overlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    // The camera that maps screen points for this canvas (null for Overlay).
    Camera* EventCamera() const;
    // The root canvas above (or on) an object; null outside any canvas.
    static Canvas* RootOf(const SceneObject* obj);
};

}  // namespace engine
