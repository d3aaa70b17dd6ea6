#pragma once
// Resumable routines on C++20 coroutines.
//
//   engine::Routine Walk(Piece* p) {
//       co_await engine::WaitSeconds(0.3f);               // game time
//       co_await engine::WaitUntil([p] { return !p->busy; });
//       co_await engine::NextFrame();
//       co_await engine::EndOfFrame();                     // this frame's end
//       co_await Step(p);                                  // a nested routine
//   }
//   auto h = engine::Routines::Start(board, Walk(piece));
//
// A routine is started on an owner object and runs at once up to its first
// wait. It ends when its body returns, when it is stopped (by handle, or all of
// its owner's), or when its owner is destroyed or becomes inactive in the
// hierarchy; a stopped routine's frame is destroyed, so its locals' destructors
// run. A routine that stops itself (or its owner's routines) runs on to its
// next co_await and ends there.
//
// Timing (see FrameLoop.h): waits resume in the routine step of a later frame,
// never in the frame they began; seconds count from the next frame's dt. A
// predicate that already holds does not wait at all. EndOfFrame resumes in the
// end-of-frame step of the same frame. A nested routine runs inside its parent:
// its waits are the parent's, and the parent goes on as soon as it returns.
// An exception thrown in a routine ends it (and its parents) and is logged.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/engine/SceneObject.h"

namespace engine {

namespace detail {
struct RoutineEntry;
}

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

    // co_await a nested routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
        void await_resume() const;
    };
    ChildAwaiter operator co_await() && noexcept { return {_h}; }
    ChildAwaiter operator co_await() & noexcept { return {_h}; }

private:
    void Destroy() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routines {
public:
    // Starts on owner, which must be active in the hierarchy (otherwise nothing
    // runs, an error is logged and an empty handle returned).
    static RoutineHandle Start(SceneObject* owner, Routine routine);
    // A routine that no object owns: it ends only by itself or by Stop.
    static RoutineHandle StartUnowned(Routine routine);
    static void Stop(RoutineHandle h);
    static void StopAll(SceneObject* owner);
    static bool IsRunning(RoutineHandle h);
    static size_t Count();
    static size_t CountOf(SceneObject* owner);

    static void Tick();        // the frame loop's routine step
    static void EndOfFrame();  // the frame loop's end-of-frame step
    static void Reset();
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    bool realTime = false;  // unscaled time
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
// Waits until another started routine has ended.
inline WaitUntil WaitRoutine(RoutineHandle h) {
    return WaitUntil{[h] { return !Routines::IsRunning(h); }};
}
inline WaitUntil WaitWhile(std::function<bool()> predicate) {
    return WaitUntil{[p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
