#pragma once
// Global state of every layer registers a reset here, so a test can start from
// a clean world: World::Reset() runs the hooks in reverse order of registration
// (higher layers first).
#include <functional>

namespace engine {

class World {
public:
    static void OnReset(std::function<void()> hook);
    static void Reset();
};

}  // namespace engine
