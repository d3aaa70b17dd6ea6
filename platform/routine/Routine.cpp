/*
 * Runs coroutines from the frame loop. Starting one puts its handle into an entry of a shared live
 * set and resumes it at once; each wait then notes in the current entry which coroutine to resume
 * and on what condition, and the two per-frame steps resume the entries that are due. The pointer
 * to the current entry is the only link from an awaiter to its entry, so the waits work only
 * inside a resume. Ending an entry destroys its root coroutine, and the frames of nested routines
 * go with the locals that hold them.
 */
#include "platform/routine/Routine.h"

#include "platform/engine/GameTime.h"
#include "platform/engine/LiveEntries.h"
#include "platform/engine/Log.h"

namespace engine {
namespace detail {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

struct RoutineEntry : LiveEntry {
    // The outermost coroutine, owned by the entry. The leaf is the innermost one that is
    // suspended, and it is the one to resume; the two differ while a nested routine waits.
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    bool realTime = false;
    std::function<bool()> predicate;
    // The frame in which the wait began, which Tick compares so as not to end it in that same
    // frame.
    uint64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
};

}  // namespace detail

namespace {
using detail::RoutineEntry;
using detail::WaitKind;
using RoutineSet = LiveSet<RoutineEntry>;

void Halt(RoutineSet& set, RoutineEntry& e);

struct RoutineState {
    // An owner's end halts its routines (at once, or at their next wait when running).
    RoutineSet set{&Halt};
    RoutineEntry* current = nullptr;
};
RoutineState& S() {
    // Never deleted, so code that runs during static destruction at exit can still use it.
    static RoutineState& s = *new RoutineState;
    return s;
}

void Finish(RoutineEntry* e) {
    if (e->dead) return;
    S().set.Remove(*e);
    e->predicate = nullptr;
    Routine::Handle root = e->root;
    // The entry gives up its root before the frame is destroyed, so that code run by the locals'
    // destructors finds no handle to destroy a second time.
    e->root = {};
    if (root) root.destroy();  // locals' destructors may start or stop routines
}

// A running routine ends at its next wait; any other at once.
void Halt(RoutineSet&, RoutineEntry& e) {
    // A coroutine may be destroyed only while it is suspended, so a running one is just marked and
    // Resume finishes it once control comes back.
    if (e.running)
        e.stopRequested = true;
    else
        Finish(&e);
}

void Resume(RoutineEntry* e) {
    auto& s = S();
    // Resumes nest when a routine starts another one, so the outer entry has to be current again
    // afterwards.
    RoutineEntry* prev = s.current;
    s.current = e;
    e->running = true;
    e->kind = WaitKind::None;
    {
        RoutineSet::Hold hold(s.set);  // keep entries in place while user code runs
        e->leaf.resume();
    }
    e->running = false;
    s.current = prev;
    // A completed root stays suspended at its final suspend point, so its stored error can still
    // be read until Finish destroys it.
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
    RoutineEntry* e = &s.set.Add(owner, /*endsWhenInactive=*/true);
    e->root = routine.Release();
    e->leaf = e->root;
    // Taken before the resume, because the routine may already end there and its entry may not
    // outlast Tidy.
    uint64_t id = e->id;
    Resume(e);
    s.set.Tidy();
    return {id};
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Handing back the parent's handle lets it go on directly, without waiting for a frame step. A
    // root has no parent, and the no-op handle returns control to Resume.
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    // The child has not run yet, since routines start suspended; returning its handle starts it
    // now, inside the parent's resume.
    child.promise().continuation = parent;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // Rethrows inside the parent, which may catch the error; if no level does, it ends up in the
    // root's promise.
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
    if (RoutineEntry* e = s.set.Find(h.id)) Halt(s.set, *e);
    s.set.Tidy();
}

void Routines::StopAll(SceneObject* owner) {
    auto& s = S();
    {
        RoutineSet::Hold hold(s.set);
        for (RoutineEntry* e : s.set.OfOwner(owner))
            if (!e->dead) Halt(s.set, *e);
    }
}

bool Routines::IsRunning(RoutineHandle h) {
    RoutineEntry* e = S().set.Find(h.id);
    // A routine told to stop while running counts as ended from that moment, although its body
    // goes on to the next wait.
    return e && !e->stopRequested;
}

size_t Routines::Count() { return S().set.LiveCount(); }

size_t Routines::CountOf(SceneObject* owner) {
    size_t n = 0;
    for (RoutineEntry* e : S().set.OfOwner(owner)) n += e->stopRequested ? 0 : 1;
    return n;
}

namespace {
// A routine whose owner went, or went out of the active hierarchy, without the
// scene's report ends here.
bool OwnerLost(RoutineEntry* e) {
    if (!e->owned) return false;
    SceneObject* o = e->owner.Get();
    return !o || !o->ActiveInHierarchy();
}
}  // namespace

void Routines::Tick() {
    auto& s = S();
    uint64_t frame = GameTime::FrameCount();
    {
        RoutineSet::Hold hold(s.set);
        // The count is fixed before any routine runs, so entries appended during the pass are left
        // for a later step.
        size_t n = s.set.Size();
        for (size_t i = 0; i < n; ++i) {
            RoutineEntry* e = &s.set.At(i);
            if (e->dead || e->running) continue;
            if (OwnerLost(e)) {
                Finish(e);
                continue;
            }
            if (e->waitFrame >= frame) continue;  // began this frame
            bool ready = false;
            switch (e->kind) {
                case WaitKind::NextFrame:
                    ready = true;
                    break;
                case WaitKind::Seconds:
                    // A wait of 0.3 begun in frame 10 first loses frame 11's time; at 0.1 per
                    // frame it ends in frame 13. The tolerance covers the tiny remainder that
                    // repeated subtraction can leave.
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
            // The predicate is user code and may have stopped this very routine.
            if (ready && !e->dead) Resume(e);
        }
    }
    s.set.Tidy(true);
}

void Routines::EndOfFrame() {
    auto& s = S();
    {
        RoutineSet::Hold hold(s.set);
        size_t n = s.set.Size();
        for (size_t i = 0; i < n; ++i) {
            RoutineEntry* e = &s.set.At(i);
            // There is no frame check here, so a wait begun this frame ends this frame. A routine
            // that waits for the frame's end again has been passed by the loop and resumes in the
            // next end-of-frame step.
            if (e->dead || e->running || e->kind != WaitKind::EndOfFrame) continue;
            if (OwnerLost(e)) {
                Finish(e);
                continue;
            }
            Resume(e);
        }
    }
    s.set.Tidy(true);
}

void Routines::Reset() {
    auto& s = S();
    s.current = nullptr;
    s.set.Clear([](RoutineEntry& e) {
        if (e.dead || !e.root) return;
        // Marked dead before the frame is destroyed, so that a stop issued by a local's destructor
        // returns from Finish at once.
        e.dead = true;
        auto root = e.root;
        e.root = {};
        root.destroy();
    });
}

}  // namespace engine
