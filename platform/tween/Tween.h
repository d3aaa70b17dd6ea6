#pragma once
// Tweens (filled in below the first increment).
namespace engine {
class Tweens {
public:
    static void Tick();
    static void Reset();
};
}  // namespace engine
