#include "app/soak/Session.h"

#include "app/Startup.h"
#include "app/frontend/FrontEnd.h"
#include "content/ContentTables.h"
#include "platform/engine/DataFolderLock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SystemTime.h"
#include "platform/engine/World.h"
#include "scene/GameScene.h"

namespace soak {

void WallClock::Install() {
    engine::SystemTime::SetSource([this] { return Now(); });
}

int64_t WallClock::Now() const { return _base + static_cast<int64_t>(engine::GameTime::UnscaledTime()); }

void WallClock::EndSession() { _base = Now(); }

int64_t NextWeeklyReset(int64_t unix) {
    engine::LocalDateTime l = engine::SystemTime::ToLocal(unix);
    int days = (5 - l.dayOfWeek + 7) % 7;
    for (;; days += 7) {
        // mktime carries a day past the month's end into the next month.
        int64_t t = engine::SystemTime::FromLocal({l.year, l.month, l.day + days, 12, 0, 0, 5});
        if (t > unix) return t;
    }
}

int64_t WallClock::ToPastWeeklyReset() const { return NextWeeklyReset(Now()) - Now() + 1; }

int WallClock::TakeRollOvers() {
    int64_t now = Now();
    if (_lastSeen == 0) _lastSeen = now;
    int n = 0;
    for (int64_t next = NextWeeklyReset(_lastSeen); next <= now; next = NextWeeklyReset(next)) ++n;
    _lastSeen = now;
    return n;
}

bool StartGame(const Folders& folders, WallClock& clock, int32_t engineSeed, Problems& problems, std::string& why) {
    // What a new process starts from: every global fresh, the folders as given on its command line.
    engine::World::Reset();
    engine::Paths::SetPersistentDataPath(folders.data);
    if (!folders.assets.empty()) engine::Paths::SetStreamingAssetsPath(folders.assets);
    clock.Install();
    problems.Listen();
    engine::Random::InitState(engineSeed);

    // From here as the program's main does.
    if (!startup::CheckDataFolder(why)) return false;
    std::string lockWhy;
    if (engine::DataFolderLock::Acquire(lockWhy) != engine::DataFolderLock::Result::Held) {
        why = "the data folder cannot be locked: " + lockWhy;
        return false;
    }
    startup::StartLog(false);
    ContentTables::RegisterAll();
    frontend::LoadScene(frontend::Options{});
    if (GameScene::Stopped()) {
        why = "the game scene stopped building";
        return false;
    }
    // Start steps run before the first look, as for a script.
    engine::FrameLoop::Step(1.0f / 60.0f);
    return true;
}

void EndGame(WallClock& clock) {
    engine::Scene::Unload();
    clock.EndSession();
    engine::DataFolderLock::Release();
}

}  // namespace soak
