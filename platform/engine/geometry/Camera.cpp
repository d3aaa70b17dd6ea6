/*
 * Converts between screen pixels and world units for an orthographic view, using the current
 * Screen size and the owner's position, and picks the main camera from the scene. The two
 * conversions share UnitsPerPixel and must remain inverses of each other.
 */
#include "platform/engine/geometry/Camera.h"

#include "platform/engine/Scene.h"
#include "platform/engine/geometry/Screen.h"

namespace engine {

float Camera::UnitsPerPixel() const {
    // The full view height is twice orthographicSize: 540 on a 1080-pixel screen gives 1 unit per
    // pixel, 270 gives 0.5.
    return 2.0f * orthographicSize / static_cast<float>(Screen::Height());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 c = Owner() ? Owner()->Position() : Vec3{};
    float k = UnitsPerPixel();
    Vec2 half = Screen::Size() * 0.5f;
    return {c.x + (screen.x - half.x) * k, c.y + (screen.y - half.y) * k, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = Owner() ? Owner()->Position() : Vec3{};
    float k = UnitsPerPixel();
    Vec2 half = Screen::Size() * 0.5f;
    // A zero orthographicSize makes the scale 0; the screen centre is returned instead of dividing
    // by it.
    if (k == 0) return {half.x, half.y, world.z - c.z};
    return {half.x + (world.x - c.x) / k, half.y + (world.y - c.y) / k, world.z - c.z};
}

void Camera::MatchScreen() {
    orthographicSize = static_cast<float>(Screen::Height()) * 0.5f;
    if (Owner()) {
        Vec3 p = Owner()->Position();
        Owner()->SetPosition({static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, p.z});
    }
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (SceneObject* root : Scene::Roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (c->Owner()->CompareTag("MainCamera")) return c;
            // Only remembered, because a tagged camera found later in the walk still wins.
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace engine
