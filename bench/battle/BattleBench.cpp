// The battle in the running game: (a) battles of the first practice level,
// auto-played through the front end from set-up to "gameover" on the instant
// driver at 1/60 s, for role 0 and role 1: battles per second (items/s),
// frames per battle, processor microseconds per frame (the frames alone,
// without the auto-player's looks at the screen), the scene's objects and the heap's
// growth from battle to battle; (b) the logic alone on the board with its
// display objects: the fighter taking a hit, one full hit flow on a card, and
// one deal (Propel) run to its end.
//
// Compare "ns_per_object" with the engine's BM_Frame at the same object count.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/card/Card.h"
#include "battle/entry/BattleDebug.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/levels/LvConfigs.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "support/autoplay/AutoPlayer.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
constexpr const char* kLevel = "practice_00_1";

std::string DataDir() {
    static std::string dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "km-bench-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : tmpl.c_str());
    }();
    return dir;
}

void Start() {
    autoplay::StartGame(DataDir(), std::string(R"({"mode": "试炼", "config": ")") + kLevel + "\"}");
}

size_t Heap() { return mallinfo2().uordblks; }

void AutoPlayedBattle(benchmark::State& state, int role) {
    Start();
    BattleDebug* debug = autoplay::DebugEntry();
    if (!debug) {
        state.SkipWithError("the debug battle entry is missing");
        return;
    }
    debug->playerId = role;
    autoplay::AutoPlayer player;
    double frameSeconds = 0;
    long frames = 0, ended = 0;
    size_t objects = 0, heapAfterFirst = 0, heapAfterLast = 0;
    for (auto _ : state) {
        double t0 = autoplay::CpuSeconds();
        double look0 = player.LookSeconds();
        player.Command("debug-battle", kFrame);
        autoplay::Outcome o = player.Play(kFrame);
        frameSeconds += autoplay::CpuSeconds() - t0 - (player.LookSeconds() - look0);
        frames += o.frames;
        ended += o.over ? 1 : 0;
        objects = std::max(objects, engine::Scene::ObjectCount());
        player.Continue(kFrame);
        (heapAfterFirst ? heapAfterLast : heapAfterFirst) = Heap();
    }
    double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_battle"] = static_cast<double>(frames) / n;
    state.counters["us_per_frame"] = frames ? frameSeconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ns_per_object"] = frames && objects ? frameSeconds * 1e9 / static_cast<double>(frames) / objects : 0;
    state.counters["ended_share"] = static_cast<double>(ended) / n;
    state.counters["heap_growth_per_battle"] =
        n > 1 && heapAfterLast ? (static_cast<double>(heapAfterLast) - static_cast<double>(heapAfterFirst)) / (n - 1) : 0;
    engine::World::Reset();
}
BENCHMARK_CAPTURE(AutoPlayedBattle, role_0, 0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(AutoPlayedBattle, role_1, 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A battle entered and its first deal over, with every display object there.
BattleRoot* Board() {
    Start();
    BattleDebug* debug = autoplay::DebugEntry();
    if (!debug) return nullptr;
    debug->EnterBattle();
    for (int i = 0; i < 600 && BattleRoot::inst && (BattleRoot::inst->guiBlock || BattleRoot::inst->IsSomeCardOnAnim()); ++i)
        engine::FrameLoop::Step(kFrame);
    return BattleRoot::inst;
}

// The first monster of a fresh board, or null (the benchmark then says why).
Card* FirstMonster(benchmark::State& state) {
    if (BattleRoot* r = Board())
        for (auto& h : r->cards)
            if (Card* c = h.Get(); c && c->cardType == CardType::魔物) return c;
    state.SkipWithError("no monster on the board");
    return nullptr;
}

void BM_PlayerHitted(benchmark::State& state) {
    Card* c = FirstMonster(state);
    if (!c) return;
    Player& p = *BattleRoot::inst->player;
    for (auto _ : state) {
        p.hp = p.hpTotal;  // never dies
        p.Hitted(c, 1, false, 0);
        benchmark::DoNotOptimize(p.hp);
    }
    state.SetItemsProcessed(state.iterations());
    engine::World::Reset();
}
BENCHMARK(BM_PlayerHitted);

void BM_FullHitFlow(benchmark::State& state) {
    Card* c = FirstMonster(state);
    if (!c) return;
    BattleRoot& r = *BattleRoot::inst;
    Player& p = *r.player;
    for (auto _ : state) {
        // The card and the fighter stand again for every hit.
        c->hp = 1000;
        c->cardType = CardType::魔物;
        c->onAnim = false;
        p.hp = p.hpTotal;
        r.guiBlock.Clear();
        c->FullHitFlow(HurtActive::Active, 1, false);
        benchmark::DoNotOptimize(c->hp);
        // Outside the timing, a frame takes the hit's figures away again.
        state.PauseTiming();
        engine::FrameLoop::Step(kFrame);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    engine::World::Reset();
}
BENCHMARK(BM_FullHitFlow);

// One deal from the start of Propel until its routine ends, frames included.
void BM_Propel(benchmark::State& state) {
    BattleRoot* r = Board();
    if (!r) {
        state.SkipWithError("no battle");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        r->player->hp = r->player->hpTotal;
        r->guiBlock.Clear();
        r->blockClick = false;
        engine::RoutineHandle h = r->StartRoutine(r->Propel(false));
        uint64_t f0 = engine::GameTime::FrameCount();
        for (int i = 0; i < 600 && engine::Routines::IsRunning(h); ++i) engine::FrameLoop::Step(kFrame);
        frames += static_cast<long>(engine::GameTime::FrameCount() - f0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_deal"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    engine::World::Reset();
}
BENCHMARK(BM_Propel)->Unit(benchmark::kMicrosecond);

}  // namespace
