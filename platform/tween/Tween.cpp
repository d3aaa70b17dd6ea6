#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/engine/GameTime.h"
#include "platform/engine/LiveEntries.h"

namespace engine {
namespace {

float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Lerp(Vec2 a, Vec2 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)}; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }
Rgba Lerp(Rgba a, Rgba b, float k) { return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)}; }
float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Rgba Add(Rgba a, Rgba b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
Rgba Sub(Rgba a, Rgba b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Mul(float a, float s) { return a * s; }
Vec2 Mul(Vec2 a, float s) { return a * s; }
Vec3 Mul(Vec3 a, float s) { return a * s; }
Rgba Mul(Rgba a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <typename T>
struct Track : detail::TweenTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{}, end{};
    Track(std::function<T()> g, std::function<void(T)> s, T target) : get(std::move(g)), set(std::move(s)), end(target) {}
    void Capture(bool relative) override {
        from = get();
        to = relative ? Add(from, end) : end;
    }
    void Apply(float k, int loop) override {
        T a = from, b = to;
        if (loop > 0) {  // incremental loops move on by one span each
            T span = Mul(Sub(to, from), static_cast<float>(loop));
            a = Add(a, span);
            b = Add(b, span);
        }
        set(Lerp(a, b, k));
    }
};

template <typename T>
std::unique_ptr<detail::TweenTrack> MakeTrack(std::function<T()> get, std::function<void(T)> set, T to) {
    return std::make_unique<Track<T>>(std::move(get), std::move(set), to);
}

// The tween's target is its owner: the target's destruction ends it.
struct TweenData : LiveEntry {
    Handle<Object> lifetime;
    bool hasLifetime = false;
    std::unique_ptr<detail::TweenTrack> track;
    std::string tag;
    float duration = 0, delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false, autoKill = true, realTime = false;
    bool paused = false, started = false, complete = false;
    double elapsed = 0;
    uint64_t startFrame = 0;
    std::function<void()> onStart, onUpdate, onComplete;
};
using TweenSet = LiveSet<TweenData>;

// An owner's end kills its tweens without completing them.
TweenSet& S() {
    static TweenSet& s = *new TweenSet([](TweenSet& set, TweenData& t) { set.Remove(t); });
    return s;
}

TweenData* Find(uint64_t id) { return S().Find(id); }

bool Gone(const TweenData& t) {
    return (t.owned && t.owner.IsNull()) || (t.hasLifetime && t.lifetime.IsNull());
}

// Holds the tween list in place while user callbacks may run.
struct Hold : TweenSet::Hold {
    Hold() : TweenSet::Hold(S()) {}
};

void MarkDead(TweenData& t) { S().Remove(t); }

void ApplyAt(TweenData& t, int loop, float fraction) {
    bool backwards = t.loopType == LoopType::Yoyo && (loop % 2) == 1;
    float k = EaseValue(t.ease, backwards ? 1 - fraction : fraction);
    t.track->Apply(k, t.loopType == LoopType::Incremental ? loop : 0);
}

void EnsureStarted(TweenData& t) {
    if (t.started) return;
    t.started = true;
    t.track->Capture(t.relative);
    if (t.onStart) t.onStart();
}

void Finish(TweenData& t) {
    int last = t.loops > 0 ? t.loops - 1 : 0;
    ApplyAt(t, last, 1);
    t.complete = true;
    if (t.onUpdate) t.onUpdate();
    if (t.dead) return;
    if (t.autoKill) MarkDead(t);
    if (t.onComplete) t.onComplete();
}

// Brings the tween to its elapsed time.
void Evaluate(TweenData& t) {
    if (t.elapsed + kTimeEpsilon < t.delay) return;
    EnsureStarted(t);
    if (t.dead) return;
    double local = std::max(0.0, t.elapsed - t.delay);
    if (t.duration <= 0) {
        Finish(t);
        return;
    }
    if (t.loops >= 0 && local + kTimeEpsilon >= static_cast<double>(t.duration) * std::max(1, t.loops)) {
        Finish(t);
        return;
    }
    int loop = static_cast<int>(std::floor(local / t.duration + kTimeEpsilon));
    double fraction = std::max(0.0, (local - static_cast<double>(loop) * t.duration) / t.duration);
    ApplyAt(t, loop, static_cast<float>(fraction));
    if (t.onUpdate) t.onUpdate();
}

TweenRef Transform(SceneObject* o, std::unique_ptr<detail::TweenTrack> track, float duration) {
    if (!o) return {};
    return Tweens::Make(o, nullptr, std::move(track), duration);
}

}  // namespace

// ---- TweenRef ----

bool TweenRef::IsActive() const { return Find(_id) != nullptr; }
bool TweenRef::IsPlaying() const {
    TweenData* t = Find(_id);
    return t && !t->paused && !t->complete;
}
bool TweenRef::IsComplete() const {
    TweenData* t = Find(_id);
    return t && t->complete;
}
float TweenRef::Elapsed() const {
    TweenData* t = Find(_id);
    return t ? static_cast<float>(t->elapsed) : 0;
}

#define KM_TWEEN_SET(stmt)          \
    if (TweenData* t = Find(_id)) { \
        stmt;                       \
    }                               \
    return *this

TweenRef& TweenRef::SetEase(Ease e) { KM_TWEEN_SET(t->ease = e); }
TweenRef& TweenRef::SetDelay(float s) { KM_TWEEN_SET(t->delay = s < 0 ? 0 : s); }
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    KM_TWEEN_SET(t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops); t->loopType = type);
}
TweenRef& TweenRef::SetRelative(bool on) { KM_TWEEN_SET(t->relative = on); }
TweenRef& TweenRef::SetAutoKill(bool on) { KM_TWEEN_SET(t->autoKill = on); }
TweenRef& TweenRef::SetRealTime(bool on) { KM_TWEEN_SET(t->realTime = on); }
TweenRef& TweenRef::SetId(std::string id) { KM_TWEEN_SET(t->tag = std::move(id)); }
TweenRef& TweenRef::OnStart(std::function<void()> fn) { KM_TWEEN_SET(t->onStart = std::move(fn)); }
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) { KM_TWEEN_SET(t->onUpdate = std::move(fn)); }
TweenRef& TweenRef::OnComplete(std::function<void()> fn) { KM_TWEEN_SET(t->onComplete = std::move(fn)); }
#undef KM_TWEEN_SET

void TweenRef::Pause() {
    if (TweenData* t = Find(_id)) t->paused = true;
}
void TweenRef::Play() {
    if (TweenData* t = Find(_id)) t->paused = false;
}
void TweenRef::Restart(bool includeDelay) {
    TweenData* t = Find(_id);
    if (!t || Gone(*t)) return;
    if (t->started) ApplyAt(*t, 0, 0);
    t->elapsed = includeDelay ? 0 : t->delay;
    t->complete = false;
    t->paused = false;
    t->startFrame = GameTime::FrameCount();
}
void TweenRef::Rewind() {
    TweenData* t = Find(_id);
    if (!t || Gone(*t)) return;
    if (t->started) ApplyAt(*t, 0, 0);
    t->elapsed = 0;
    t->complete = false;
    t->paused = true;
}
void TweenRef::Complete() {
    Hold hold;
    TweenData* t = Find(_id);
    if (!t || t->complete || Gone(*t)) return;
    EnsureStarted(*t);
    if (!t->dead) Finish(*t);
}
void TweenRef::Kill(bool complete) {
    Hold hold;
    TweenData* t = Find(_id);
    if (!t) return;
    if (complete && !t->complete && !Gone(*t)) {
        EnsureStarted(*t);
        if (!t->dead) Finish(*t);
    }
    MarkDead(*t);
}

// ---- Tweens ----

TweenRef Tweens::Make(SceneObject* target, const Object* lifetime, std::unique_ptr<detail::TweenTrack> track,
                      float duration) {
    TweenData& t = S().Add(target);
    t.lifetime = lifetime;
    t.hasLifetime = lifetime != nullptr;
    t.track = std::move(track);
    t.duration = duration < 0 ? 0 : duration;
    t.startFrame = GameTime::FrameCount();
    return TweenRef(t.id);
}

TweenRef Tweens::LocalMove(SceneObject* o, Vec3 to, float d) {
    return Transform(o, MakeTrack<Vec3>([o] { return o->LocalPosition(); }, [o](Vec3 v) { o->SetLocalPosition(v); }, to), d);
}
TweenRef Tweens::LocalMoveX(SceneObject* o, float to, float d) {
    return Transform(o, MakeTrack<float>([o] { return o->LocalPosition().x; },
                                         [o](float v) { auto p = o->LocalPosition(); p.x = v; o->SetLocalPosition(p); }, to), d);
}
TweenRef Tweens::LocalMoveY(SceneObject* o, float to, float d) {
    return Transform(o, MakeTrack<float>([o] { return o->LocalPosition().y; },
                                         [o](float v) { auto p = o->LocalPosition(); p.y = v; o->SetLocalPosition(p); }, to), d);
}
TweenRef Tweens::LocalMoveZ(SceneObject* o, float to, float d) {
    return Transform(o, MakeTrack<float>([o] { return o->LocalPosition().z; },
                                         [o](float v) { auto p = o->LocalPosition(); p.z = v; o->SetLocalPosition(p); }, to), d);
}
TweenRef Tweens::Move(SceneObject* o, Vec3 to, float d) {
    return Transform(o, MakeTrack<Vec3>([o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); }, to), d);
}
TweenRef Tweens::LocalRotate(SceneObject* o, Vec3 to, float d) {
    return Transform(o, MakeTrack<Vec3>([o] { return o->LocalEulerAngles(); }, [o](Vec3 v) { o->SetLocalEulerAngles(v); }, to), d);
}
TweenRef Tweens::Scale(SceneObject* o, Vec3 to, float d) {
    return Transform(o, MakeTrack<Vec3>([o] { return o->LocalScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }, to), d);
}
TweenRef Tweens::Scale(SceneObject* o, float to, float d) { return Scale(o, Vec3{to, to, to}, d); }

TweenRef Tweens::AnchorPos(UiRect* r, Vec2 to, float d) {
    if (!r) return {};
    return Make(r->Owner(), r, MakeTrack<Vec2>([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to), d);
}
TweenRef Tweens::AnchorPosX(UiRect* r, float to, float d) {
    if (!r) return {};
    return Make(r->Owner(), r, MakeTrack<float>([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to), d);
}
TweenRef Tweens::AnchorPosY(UiRect* r, float to, float d) {
    if (!r) return {};
    return Make(r->Owner(), r, MakeTrack<float>([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, to), d);
}
TweenRef Tweens::Fade(Graphic* g, float alpha, float d) {
    if (!g) return {};
    return Make(g->Owner(), g, MakeTrack<float>([g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha), d);
}
TweenRef Tweens::Color(Graphic* g, Rgba to, float d) {
    if (!g) return {};
    return Make(g->Owner(), g, MakeTrack<Rgba>([g] { return g->color; }, [g](Rgba v) { g->color = v; }, to), d);
}
TweenRef Tweens::Fade(CanvasGroup* g, float alpha, float d) {
    if (!g) return {};
    return Make(g->Owner(), g, MakeTrack<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha), d);
}

TweenRef Tweens::Float(float from, float to, float d, std::function<void(float)> set, SceneObject* target) {
    auto track = MakeTrack<float>([from] { return from; }, std::move(set), to);
    return Make(target, nullptr, std::move(track), d);
}

TweenRef Tweens::Custom(SceneObject* target, float d, std::function<void(float)> apply, const Object* lifetime) {
    return Make(target, lifetime, MakeTrack<float>([] { return 0.0f; }, std::move(apply), 1.0f), d);
}

int Tweens::Kill(SceneObject* target, bool complete) {
    Hold hold;
    int n = 0;
    for (TweenData* t : S().OfOwner(target))
        if (!t->dead) {
            TweenRef(t->id).Kill(complete);
            ++n;
        }
    return n;
}

int Tweens::KillById(std::string_view id, bool complete) {
    Hold hold;
    auto& s = S();
    int n = 0;
    for (size_t i = 0, count = s.Size(); i < count; ++i)
        if (!s.At(i).dead && s.At(i).tag == id) {
            TweenRef(s.At(i).id).Kill(complete);
            ++n;
        }
    return n;
}

std::vector<TweenRef> Tweens::Of(SceneObject* target) {
    std::vector<TweenRef> out;
    for (TweenData* t : S().OfOwner(target)) out.emplace_back(t->id);
    return out;
}

std::vector<TweenRef> Tweens::ById(std::string_view id) {
    std::vector<TweenRef> out;
    auto& s = S();
    for (size_t i = 0; i < s.Size(); ++i)
        if (!s.At(i).dead && s.At(i).tag == id) out.emplace_back(s.At(i).id);
    return out;
}

bool Tweens::IsTweening(SceneObject* target) {
    for (TweenData* t : S().OfOwner(target))
        if (!t->paused && !t->complete) return true;
    return false;
}

size_t Tweens::Count() {
    auto& s = S();
    size_t n = 0;
    for (size_t i = 0; i < s.Size(); ++i) n += (s.At(i).dead || Gone(s.At(i))) ? 0 : 1;
    return n;
}

void Tweens::Tick() {
    auto& s = S();
    {
        Hold hold;
        uint64_t frame = GameTime::FrameCount();
        size_t n = s.Size();
        for (size_t i = 0; i < n; ++i) {
            TweenData& t = s.At(i);
            if (t.dead) continue;
            if (Gone(t)) {
                MarkDead(t);
                continue;
            }
            if (t.paused || t.complete) continue;
            if (t.startFrame < frame) t.elapsed += t.realTime ? GameTime::UnscaledDeltaTime() : GameTime::DeltaTime();
            Evaluate(t);
        }
    }
    s.Tidy(true);
}

void Tweens::Reset() { S().Clear(); }

}  // namespace engine
