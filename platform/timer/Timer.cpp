#include "platform/timer/Timer.h"

#include <algorithm>

#include "platform/engine/GameTime.h"
#include "platform/engine/LiveEntries.h"

namespace engine {
namespace {

struct Entry : LiveEntry {
    TimerSpec settings = {};
    double elapsed = 0;
    uint64_t startFrame = 0;
    bool paused = false;
};
using Timers = LiveSet<Entry>;

// An owner's end ends its timers silently.
Timers& S() {
    static Timers& s = *new Timers([](Timers& set, Entry& e) { set.Remove(e); });
    return s;
}

Entry* Find(TimerHandle h) { return S().Find(h.id); }

bool OwnerGone(const Entry& e) { return e.owned && e.owner.IsNull(); }

}  // namespace

TimerHandle Timer::Start(const TimerSpec& timer) {
    Entry& e = S().Add(timer.owner);
    e.settings = timer;
    e.settings.owner = nullptr;  // the entry's owner handle is what counts
    e.startFrame = GameTime::FrameCount();
    return {e.id};
}

TimerHandle Timer::Attach(SceneObject* owner, float duration, std::function<void()> onComplete, bool loop) {
    return Start({.duration = duration,
                  .onComplete = std::move(onComplete),
                  .loop = loop,
                  .owner = owner,
                  .pauseWhileHidden = true});
}

TimerHandle Timer::EveryFrame(SceneObject* owner, std::function<void()> onFrame) {
    return Start({.duration = 0, .onComplete = std::move(onFrame), .loop = true, .owner = owner,
                  .pauseWhileHidden = true});
}

TimerHandle Timer::After(float duration, std::function<void()> onComplete) {
    return Start({.duration = duration, .onComplete = std::move(onComplete)});
}

void Timer::Cancel(TimerHandle h) {
    if (Entry* e = Find(h)) S().Remove(*e);
    S().Tidy();
}

void Timer::CancelAll(SceneObject* owner) {
    auto& s = S();
    for (Entry* e : s.OfOwner(owner)) s.Remove(*e);
    s.Tidy();
}

void Timer::Pause(TimerHandle h) {
    if (Entry* e = Find(h)) e->paused = true;
}
void Timer::Resume(TimerHandle h) {
    if (Entry* e = Find(h)) e->paused = false;
}
bool Timer::IsRunning(TimerHandle h) {
    Entry* e = Find(h);
    return e && !OwnerGone(*e);
}
bool Timer::IsPaused(TimerHandle h) {
    Entry* e = Find(h);
    return e && e->paused;
}
float Timer::Progress(TimerHandle h) {
    Entry* e = Find(h);
    if (!e) return 0;
    if (e->settings.duration <= 0) return 1;
    return static_cast<float>(std::min(1.0, e->elapsed / e->settings.duration));
}

size_t Timer::Count() {
    auto& s = S();
    size_t n = 0;
    for (size_t i = 0; i < s.Size(); ++i) n += (!s.At(i).dead && !OwnerGone(s.At(i))) ? 1 : 0;
    return n;
}

size_t Timer::CountOf(SceneObject* owner) { return S().CountOf(owner); }

void Timer::Tick() {
    auto& s = S();
    {
        Timers::Hold hold(s);
        uint64_t frame = GameTime::FrameCount();
        size_t n = s.Size();  // timers started by callbacks wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            Entry* e = &s.At(i);
            if (e->dead) continue;
            SceneObject* owner = nullptr;
            if (e->owned) {
                owner = e->owner.Get();
                if (!owner) {
                    s.Remove(*e);
                    continue;
                }
            }
            if (e->paused) continue;
            if (owner && e->settings.pauseWhileHidden && !owner->ActiveInHierarchy()) continue;
            if (e->startFrame < frame)
                e->elapsed += e->settings.realTime ? GameTime::UnscaledDeltaTime() : GameTime::DeltaTime();
            double duration = e->settings.duration > 0 ? e->settings.duration : 0;
            bool done = e->elapsed + kTimeEpsilon >= duration;
            float progress = duration > 0 ? static_cast<float>(std::min(1.0, e->elapsed / duration)) : 1.0f;
            if (done) progress = 1.0f;
            if (e->settings.onProgress) {
                e->settings.onProgress(progress);
                if (e->dead) continue;  // cancelled by its own callback
            }
            if (!done) continue;
            if (e->settings.loop) {
                e->elapsed = duration > 0 ? std::max(0.0, e->elapsed - duration) : 0;
            } else {
                s.Remove(*e);
            }
            if (e->settings.onComplete) e->settings.onComplete();
        }
    }
    s.Tidy(true);
}

void Timer::Reset() { S().Clear(); }  // callbacks die after the state is clean

}  // namespace engine
