/*
 * Draws its numbers from one shared Pcg32 behind Gen(), so each draw moves the same sequence on
 * and the order of calls matters for repeatable results. InitState restarts that sequence at a
 * point fixed by the seed.
 */
#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/World.h"

namespace engine {

void Pcg32::Seed(uint64_t initState, uint64_t initSeq) {
    _state = 0;
    _inc = (initSeq << 1u) | 1u;
    Next();
    _state += initState;
    Next();
}

uint32_t Pcg32::Next() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift in range: for rot 0 it gives 0, where a shift by 32 would be
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

namespace {
// One fixed stream; the seed picks the starting state.
constexpr uint64_t kStream = 54;
// As an engine does, the process starts from an unpredictable state; a clean
// world (tests) starts from InitState(0).
Pcg32& Gen() {
    static Pcg32 gen = [] {
        std::random_device entropy;
        uint64_t high = entropy();
        uint64_t low = entropy();
        return Pcg32(high << 32u | low, kStream);
    }();
    return gen;
}
const bool registered = (World::OnReset([] { Random::Reset(); }), true);
}  // namespace

void Random::InitState(int32_t seed) {
    Gen().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)), kStream);
}

uint32_t Random::NextUInt() { return Gen().Next(); }

int32_t Random::Range(int32_t min, int32_t max) {
    // An empty range uses no draw, so the sequence stays where it was.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Scales the draw by the span and keeps the high half: a draw of 0x80000000 with span 10 gives
    // 5.
    uint64_t r = (static_cast<uint64_t>(Gen().Next()) * span) >> 32u;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::Range(float min, float max) {
    double u = static_cast<double>(Gen().Next()) / 4294967295.0;
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * u);
}

void Random::Reset() { InitState(0); }

}  // namespace engine
