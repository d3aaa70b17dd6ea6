/*
 * Searches upward from counter zero for a stream whose next draws match a wanted list, reseeding
 * the engine's generator for each trial.
 */
#include "support/Seeds.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/Random.h"

namespace testsupport {

int DrawAt(int seed, int min, int max) {
    engine::Random::InitState(seed);
    return engine::Random::Range(min, max);
}

int CounterFor(const std::vector<Draw>& draws) {
    for (int start = 0; start < 10'000'000; ++start) {
        bool ok = true;
        for (size_t k = 0; ok && k < draws.size(); ++k) {
            // The first draw uses start + 1: counter 4 is tried with seeds 5, 6 and so on.
            const int seed = static_cast<int>(static_cast<uint32_t>(start) + 1u + static_cast<uint32_t>(k));
            ok = DrawAt(seed, draws[k].min, draws[k].max) == draws[k].want;
        }
        if (ok) return start;
    }
    ADD_FAILURE() << "no counter gives the wanted draws";
    return -1;
}

}  // namespace testsupport
