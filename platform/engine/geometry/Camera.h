#pragma once
// An orthographic camera looking down +z. Its object's position is the world
// point seen at the screen centre; orthographicSize is half the screen height in
// world units. A fresh camera at (W/2, H/2) with size H/2 maps one screen pixel
// to one world unit, the same mapping an overlay canvas uses.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 540;
    // Smaller draws first; the front end lists canvases of higher depth on top.
    float depth = 0;

    // Screen point (pixels; z = distance in front of the camera) to world.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    // The first active camera tagged "MainCamera", else the first active camera.
    static Camera* Main();
    // Puts the camera where it maps pixels to world units one to one.
    void MatchScreen();
};

}  // namespace engine
