#include "platform/routine/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameTime.h"
#include "platform/engine/Log.h"

namespace engine {
namespace detail {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

struct RoutineEntry {
    uint64_t id = 0;
    ObjectRef owner;
    bool owned = false;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    bool realTime = false;
    std::function<bool()> predicate;
    uint64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

}  // namespace detail

namespace {
using detail::RoutineEntry;
using detail::WaitKind;

struct RoutineState {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::unordered_map<uint64_t, RoutineEntry*> byId;
    RoutineEntry* current = nullptr;
    uint64_t nextId = 0;
    int iterating = 0;
    size_t dead = 0;
};
RoutineState& S() {
    static RoutineState& s = *new RoutineState;
    return s;
}

void Finish(RoutineEntry* e) {
    if (e->dead) return;
    auto& s = S();
    e->dead = true;
    ++s.dead;
    s.byId.erase(e->id);
    e->predicate = nullptr;
    Routine::Handle root = e->root;
    e->root = {};
    if (root) root.destroy();  // locals' destructors may start or stop routines
}

void Compact() {
    auto& s = S();
    if (s.iterating || s.dead == 0) return;
    std::erase_if(s.entries, [](const auto& e) { return e->dead && !e->running; });
    s.dead = 0;
    for (auto& e : s.entries) s.dead += e->dead ? 1 : 0;
}

void Resume(RoutineEntry* e) {
    auto& s = S();
    RoutineEntry* prev = s.current;
    s.current = e;
    e->running = true;
    e->kind = WaitKind::None;
    ++s.iterating;  // keep entries in place while user code runs
    e->leaf.resume();
    --s.iterating;
    e->running = false;
    s.current = prev;
    if (e->root && e->root.done()) {
        if (auto err = e->root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine ended by an error: ") + ex.what());
            } catch (...) {
                Log::Error("routine ended by an unknown error");
            }
        }
        Finish(e);
    } else if (e->stopRequested) {
        Finish(e);
    }
}

RoutineEntry* Current(const char* what) {
    RoutineEntry* e = S().current;
    if (!e) Log::Error(std::string(what) + " awaited outside a started routine");
    return e;
}

void Suspend(std::coroutine_handle<> h, WaitKind kind, const char* what) {
    RoutineEntry* e = Current(what);
    if (!e) return;
    e->leaf = h;
    e->kind = kind;
    e->waitFrame = GameTime::FrameCount();
}

RoutineHandle StartEntry(SceneObject* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto& s = S();
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry* e = entry.get();
    e->id = ++s.nextId;
    e->owned = owner != nullptr;
    e->owner = owner;
    e->root = routine.Release();
    e->leaf = e->root;
    s.entries.push_back(std::move(entry));
    s.byId[e->id] = e;
    uint64_t id = e->id;
    Resume(e);
    Compact();
    return {id};
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    child.promise().continuation = parent;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
    Suspend(h, WaitKind::Seconds, "WaitSeconds");
    if (auto* e = S().current) {
        e->remaining = seconds;
        e->realTime = realTime;
    }
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    Suspend(h, WaitKind::Until, "WaitUntil");
    if (auto* e = S().current) e->predicate = predicate;
}
void NextFrame::await_suspend(std::coroutine_handle<> h) { Suspend(h, WaitKind::NextFrame, "NextFrame"); }
void EndOfFrame::await_suspend(std::coroutine_handle<> h) { Suspend(h, WaitKind::EndOfFrame, "EndOfFrame"); }

RoutineHandle Routines::Start(SceneObject* owner, Routine routine) {
    if (!owner) {
        Log::Error("routine started without an owner object");
        return {};
    }
    if (!owner->ActiveInHierarchy() || owner->IsDestroying()) {
        Log::Error("routine not started: '" + owner->Path() + "' is inactive");
        return {};
    }
    return StartEntry(owner, std::move(routine));
}

RoutineHandle Routines::StartUnowned(Routine routine) { return StartEntry(nullptr, std::move(routine)); }

void Routines::Stop(RoutineHandle h) {
    auto& s = S();
    auto it = s.byId.find(h.id);
    if (it == s.byId.end()) return;
    RoutineEntry* e = it->second;
    if (e->running)
        e->stopRequested = true;
    else
        Finish(e);
    Compact();
}

void Routines::StopAll(SceneObject* owner) {
    if (!owner) return;
    auto& s = S();
    ObjectRef ref(owner);
    ++s.iterating;
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || !e->owned || !(e->owner == ref)) continue;
        if (e->running)
            e->stopRequested = true;
        else
            Finish(e);
    }
    --s.iterating;
    Compact();
}

bool Routines::IsRunning(RoutineHandle h) {
    auto& s = S();
    auto it = s.byId.find(h.id);
    return it != s.byId.end() && !it->second->stopRequested;
}

size_t Routines::Count() { return S().byId.size(); }

size_t Routines::CountOf(SceneObject* owner) {
    ObjectRef ref(owner);
    size_t n = 0;
    for (auto& [id, e] : S().byId) n += (e->owned && e->owner == ref && !e->stopRequested) ? 1 : 0;
    return n;
}

void Routines::Tick() {
    auto& s = S();
    uint64_t frame = GameTime::FrameCount();
    ++s.iterating;
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || e->running) continue;
        if (e->owned) {
            SceneObject* o = e->owner.Get();
            if (!o || !o->ActiveInHierarchy()) {
                Finish(e);
                continue;
            }
        }
        if (e->waitFrame >= frame) continue;  // began this frame
        bool ready = false;
        switch (e->kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                e->remaining -= e->realTime ? GameTime::UnscaledDeltaTime() : GameTime::DeltaTime();
                ready = e->remaining <= kTimeEpsilon;
                break;
            case WaitKind::Until:
                ready = !e->predicate || e->predicate();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (ready && !e->dead) Resume(e);
    }
    --s.iterating;
    Compact();
}

void Routines::EndOfFrame() {
    auto& s = S();
    ++s.iterating;
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || e->running || e->kind != WaitKind::EndOfFrame) continue;
        if (e->owned) {
            SceneObject* o = e->owner.Get();
            if (!o || !o->ActiveInHierarchy()) {
                Finish(e);
                continue;
            }
        }
        Resume(e);
    }
    --s.iterating;
    Compact();
}

void Routines::Reset() {
    auto& s = S();
    auto entries = std::move(s.entries);
    s.entries.clear();
    s.byId.clear();
    s.current = nullptr;
    s.iterating = 0;
    s.dead = 0;
    for (auto& e : entries)
        if (!e->dead && e->root) {
            e->dead = true;
            auto root = e->root;
            e->root = {};
            root.destroy();
        }
    entries.clear();
}

}  // namespace engine
