#pragma once
// One session of the game as the program runs it: the start on a data folder
// (its checks, the folder lock, the log file, the game scene), frames on the
// instant driver, and the end (the scene unloaded, which saves the run). The
// wall clock is simulated: it moves with the game's unscaled time and jumps
// when the soak moves it.
#include <cstdint>
#include <string>

#include "app/soak/Checks.h"

namespace soak {

// The simulated wall clock, shared by every session of a soak.
class WallClock {
public:
    explicit WallClock(int64_t start) : _base(start) {}
    // Engine SystemTime reads this clock (set again after every world reset).
    void Install();
    int64_t Now() const;
    void Forward(int64_t seconds) { _base += seconds; }
    // The session's game time has passed; the next session's clock goes on from here.
    void EndSession();
    // Seconds from now to just past the next weekly reset (Friday 12:00 local).
    int64_t ToPastWeeklyReset() const;
    // Weekly resets passed since the last call.
    int TakeRollOvers();

private:
    int64_t _base;
    int64_t _lastSeen = 0;
};

// The next Friday 12:00:00 local time strictly after `unix`.
int64_t NextWeeklyReset(int64_t unix);

struct Folders {
    std::string data, assets;  // assets: empty for the build's own
};

// Starts the game in a fresh world, `problems` listening from the first line;
// false, with why, when it does not start.
bool StartGame(const Folders& folders, WallClock& clock, int32_t engineSeed, Problems& problems, std::string& why);
// Ends it as the program does; the world stays until the next reset.
void EndGame(WallClock& clock);

}  // namespace soak
