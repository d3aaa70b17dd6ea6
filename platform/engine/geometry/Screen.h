#pragma once
// The screen in pixels: (0, 0) is the bottom-left corner, y grows upwards.
// There is no display; a front end or a test sets the size it shows.
#include "platform/engine/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static void Reset();
};

}  // namespace engine
