/*
 * Holds the simulated screen size as two globals that other geometry code reads on demand; a World
 * reset restores 1920 by 1080.
 */
#include "platform/engine/geometry/Screen.h"

#include "platform/engine/World.h"

namespace engine {
namespace {
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
const bool registered = (World::OnReset([] { Screen::Reset(); }), true);
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
    // At least 1 pixel, because Camera::UnitsPerPixel divides by the height.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::Reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
}

}  // namespace engine
