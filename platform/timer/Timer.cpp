#include "platform/timer/Timer.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/engine/GameTime.h"

namespace engine {
namespace {

struct Entry {
    uint64_t id = 0;
    TimerSpec settings = {};
    ObjectRef owner = {};
    bool owned = false;
    double elapsed = 0;
    uint64_t startFrame = 0;
    bool paused = false;
    bool dead = false;
};

struct TimerState {
    std::deque<Entry> timers;  // stable addresses while callbacks start timers
    std::unordered_map<uint64_t, size_t> index;  // id -> position in timers
    uint64_t nextId = 0;
    int ticking = 0;
    size_t dead = 0;
};
TimerState& S() {
    static TimerState& s = *new TimerState;
    return s;
}

Entry* Find(TimerHandle h) {
    auto& s = S();
    auto it = s.index.find(h.id);
    if (it == s.index.end()) return nullptr;
    Entry& e = s.timers[it->second];
    return e.dead ? nullptr : &e;
}

void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++S().dead;
}

void Compact() {
    auto& s = S();
    if (s.ticking || s.dead == 0) return;
    std::erase_if(s.timers, [](const Entry& e) { return e.dead; });
    s.index.clear();
    for (size_t i = 0; i < s.timers.size(); ++i) s.index[s.timers[i].id] = i;
    s.dead = 0;
}

}  // namespace

TimerHandle Timer::Start(const TimerSpec& timer) {
    auto& s = S();
    Entry e;
    e.id = ++s.nextId;
    e.settings = timer;
    e.owner = timer.owner;
    e.owned = timer.owner != nullptr;
    e.settings.owner = nullptr;  // the handle above is what counts
    e.startFrame = GameTime::FrameCount();
    s.index[e.id] = s.timers.size();
    s.timers.push_back(std::move(e));
    return {s.nextId};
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
    if (Entry* e = Find(h)) Kill(*e);
    Compact();
}

void Timer::CancelAll(SceneObject* owner) {
    if (!owner) return;
    ObjectRef ref(owner);
    for (auto& e : S().timers)
        if (e.owned && e.owner == ref) Kill(e);
    Compact();
}

void Timer::Pause(TimerHandle h) {
    if (Entry* e = Find(h)) e->paused = true;
}
void Timer::Resume(TimerHandle h) {
    if (Entry* e = Find(h)) e->paused = false;
}
bool Timer::IsRunning(TimerHandle h) {
    Entry* e = Find(h);
    return e && !(e->owned && e->owner.IsNull());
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
    size_t n = 0;
    for (auto& e : S().timers) n += (!e.dead && !(e.owned && e.owner.IsNull())) ? 1 : 0;
    return n;
}

size_t Timer::CountOf(SceneObject* owner) {
    ObjectRef ref(owner);
    size_t n = 0;
    for (auto& e : S().timers) n += (!e.dead && e.owned && e.owner == ref && owner) ? 1 : 0;
    return n;
}

void Timer::Tick() {
    auto& s = S();
    ++s.ticking;
    uint64_t frame = GameTime::FrameCount();
    size_t n = s.timers.size();  // timers started by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Entry* e = &s.timers[i];
        if (e->dead) continue;
        SceneObject* owner = nullptr;
        if (e->owned) {
            owner = e->owner.Get();
            if (!owner) {
                Kill(*e);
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
            Kill(*e);
        }
        if (e->settings.onComplete) e->settings.onComplete();
    }
    --s.ticking;
    Compact();
}

void Timer::Reset() {
    auto& s = S();
    auto old = std::move(s.timers);  // callbacks die after the state is clean
    s = TimerState{};
    old.clear();
}

}  // namespace engine
