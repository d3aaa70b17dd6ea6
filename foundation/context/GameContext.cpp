#include "foundation/context/GameContext.h"

#include "foundation/helpers/Clock.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
const bool registered = (engine::World::OnReset([] { GameContext::Reset(); }), true);
}  // namespace

GameContext::GameContext() {
    next = -1;
    seed = -1;
}

void GameContext::AddCreateStep(std::string name, std::function<void()> step) {
    for (auto& s : _createSteps)
        if (s.name == name) {
            s.run = std::move(step);
            return;
        }
    _createSteps.push_back({std::move(name), std::move(step)});
}

void GameContext::OnCreate() {
    // The saves' rules read the tables: without them no save is read or
    // written, and the game quits.
    if (!TableContent::OpenAtStartup()) {
        engine::Application::Quit();
        return;
    }
    inst = this;
    LocalData::Load();
    // The run's counter is taken at once: every save of the run writes the live
    // one, so a save made by a later step must not store the constructor's -1.
    next = LocalData::cache->next;
    seed = LocalData::stash->seed;
    for (auto& s : _createSteps)
        if (s.run) s.run();
    ramSeed = Clock::Time();
}

void GameContext::OnDestroy() {
    if (LocalData::cache) {
        LocalData::cache->next = next;
        LocalData::SaveCache();
    }
    if (inst == this) inst = nullptr;
}

void GameContext::QuitGame() { engine::Application::Quit(); }

bool GameContext::UnlockHallow(int pid) {
    const int* lv = LocalData::stash->hallows.get(pid);
    return lv && *lv > 0;
}

int GameContext::GetHallowLv(int pid) {
    const int* lv = LocalData::stash->hallows.get(pid);
    return lv ? *lv : 0;
}

int GameContext::GetHallowPower(int pid) {
    const int* power = LocalData::stash->money->power.get(pid);
    return power ? *power : 0;
}

int GameContext::GetPracticeMaxDifficulty() {
    if (LocalData::stash->CheckPassed(3)) return 3;
    if (LocalData::stash->CheckPassed(2)) return 2;
    return 1;
}

void GameContext::Reset() {
    next = -1;
    ramSeed = 0;
    seed = -1;
}

void SetTargetFrameRate::OnStart() {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
}

void SetTargetFrameRate::TestGraph(const std::string& evtId) {
    engine::Log::Info("graph call arrived: " + evtId);
}
