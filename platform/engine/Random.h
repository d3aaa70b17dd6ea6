#pragma once
// The engine's global seedable generator: PCG32 (XSH-RR, 64-bit state), pinned
// by golden values so every machine and build draws the same numbers.
#include <cstdint>

namespace engine {

class Pcg32 {
public:
    Pcg32() { Seed(0, 54); }
    Pcg32(uint64_t initState, uint64_t initSeq) { Seed(initState, initSeq); }
    void Seed(uint64_t initState, uint64_t initSeq);
    uint32_t Next();

private:
    uint64_t _state = 0;
    uint64_t _inc = 1;
};

// The process starts from an unpredictable state (a new install's first draws
// differ); after InitState(s), or a clean world, the draws depend only on s.
class Random {
public:
    // After InitState(s) the generator's state depends only on s.
    static void InitState(int32_t seed);
    // Uniform in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);
    // Uniform in [min, max] (both ends can be drawn).
    static float Range(float min, float max);
    static uint32_t NextUInt();
    static void Reset();
};

}  // namespace engine
