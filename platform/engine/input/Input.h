#pragma once
// Raw pointer and touch state, as game code polls it: pointer button 0 and its
// position, and the touch list. Phases are read against the frame count, so a
// touch that began during frame N reads Began for the rest of frame N, then
// Stationary (or Moved in a frame it moved), and Ended in the frame it lifted;
// ended touches leave the list after that frame.
//
// Front ends and tests feed it through the event system (EventSystem.h), which
// also dispatches the pointer events; the Set* calls here only record state.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Pointer button 0 (the mouse, or the first finger when touches drive it).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();

    static int TouchCount();
    // Touch i of the list, in order of the fingers' first contact.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();

    // State recording (the event system calls these).
    static void SetMousePosition(Vec2 p);
    static void SetMouseButton(bool down);
    static void TouchBegin(int fingerId, Vec2 p);
    static void TouchMove(int fingerId, Vec2 p);
    static void TouchEnd(int fingerId, Vec2 p);
    static void Reset();
};

}  // namespace engine
