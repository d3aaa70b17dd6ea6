#pragma once
// Steering the game's random streams in tests. A stream's draw is the engine's
// generator seeded with the stream's counter after it moves on by one, so the
// k-th next draw of a stream at counter c is DrawAt(c + k, ...).
#include <vector>

namespace testsupport {

// The draw Range(min, max) of the engine's generator seeded with `seed`.
int DrawAt(int seed, int min, int max);

struct Draw {
    int min, max, want;
};
// The counter from which the next draws of a stream give the wanted values
// (the first at counter + 1, the second at counter + 2, ...); -1 (and a test
// failure) when no counter below ten million does.
int CounterFor(const std::vector<Draw>& draws);

}  // namespace testsupport
