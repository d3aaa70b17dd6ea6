/*
 * Matches the camera on its own object at creation, then compares the screen size on each update
 * and matches again only when it differs.
 */
#include "scene/roots/ScreenCamera.h"

#include "platform/engine/geometry/Camera.h"
#include "platform/engine/geometry/Screen.h"

void ScreenCamera::OnCreate() { Match(); }

void ScreenCamera::Update(float) {
    engine::Vec2 size = engine::Screen::Size();
    if (size.x != _matched.x || size.y != _matched.y) Match();
}

void ScreenCamera::Match() {
    if (auto* cam = Owner()->GetComponent<engine::Camera>()) cam->MatchScreen();
    _matched = engine::Screen::Size();
}
