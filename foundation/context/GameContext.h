#pragma once
// The scene context: loads both saves when the scene is created, owns the two
// random counters and offers a few read-only queries to the screen graphs.
class GameContext {
public:
    static inline GameContext* inst = nullptr;

    // The order counter of the run's stream and the free counter (see G).
    static inline int next = -1;
    static inline int ramSeed = 0;
    static inline int seed = -1;

    static void Reset();
};
