#pragma once
// Tweens made in code. A tween animates one property of a target from the
// value it has when the tween starts (after its delay) to an end value:
//
//   Tweens::LocalMoveY(button, y + 15, 0.2f).SetEase(Ease::OutQuad).SetRelative()
//       .OnComplete([=] { ... });
//
// Each tween belongs to a target object: Tweens::Kill(obj) ends every tween of
// it without completing them, and a tween ends silently when what it animates
// is destroyed. Tweens run in the frame loop's tween step (FrameLoop.h); a new
// (or restarted) tween counts time from the next frame. Loops: a count, or -1
// for endless; Yoyo plays every second loop backwards. By default a tween is
// killed when it completes; SetAutoKill(false) keeps it for Restart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
// One animated property: Capture reads the start value, Apply writes the value
// at eased progress k of loop `loop`.
struct TweenTrack {
    virtual ~TweenTrack() = default;
    virtual void Capture(bool relative) = 0;
    virtual void Apply(float k, int loop) = 0;
};
}  // namespace detail

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(uint64_t id) : _id(id) {}
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return IsActive(); }

    // Not killed (a completed tween kept by SetAutoKill(false) is active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay included.
    float Elapsed() const;

    // Settings; take effect for the rest of the tween.
    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenRef& SetRelative(bool on = true);
    TweenRef& SetAutoKill(bool on);
    TweenRef& SetRealTime(bool on = true);
    TweenRef& SetId(std::string id);
    TweenRef& OnStart(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    // From the start value, waiting for the delay again unless told not to.
    void Restart(bool includeDelay = true);
    // Back to the start value and paused.
    void Rewind();
    // Jumps to the end and completes.
    void Complete();
    void Kill(bool complete = false);

private:
    uint64_t _id = 0;
};

class Tweens {
public:
    static TweenRef LocalMove(SceneObject* o, Vec3 to, float duration);
    static TweenRef LocalMoveX(SceneObject* o, float to, float duration);
    static TweenRef LocalMoveY(SceneObject* o, float to, float duration);
    static TweenRef LocalMoveZ(SceneObject* o, float to, float duration);
    static TweenRef Move(SceneObject* o, Vec3 worldTo, float duration);
    static TweenRef AnchorPos(UiRect* r, Vec2 to, float duration);
    static TweenRef AnchorPosX(UiRect* r, float to, float duration);
    static TweenRef AnchorPosY(UiRect* r, float to, float duration);
    static TweenRef LocalRotate(SceneObject* o, Vec3 to, float duration);
    static TweenRef Scale(SceneObject* o, Vec3 to, float duration);
    static TweenRef Scale(SceneObject* o, float to, float duration);
    static TweenRef Fade(Graphic* g, float alpha, float duration);
    static TweenRef Color(Graphic* g, Rgba to, float duration);
    static TweenRef Fade(CanvasGroup* g, float alpha, float duration);
    // A float from `from` to `to`, handed to `set` each frame. With a target the
    // tween belongs to it (killed with it and by Kill(target)).
    static TweenRef Float(float from, float to, float duration, std::function<void(float)> set,
                          SceneObject* target = nullptr);
    // Eased progress 0..1 (loops applied) handed to `apply`; ends when
    // `lifetime` (if given) is destroyed.
    static TweenRef Custom(SceneObject* target, float duration, std::function<void(float)> apply,
                           const Object* lifetime = nullptr);
    // The general form behind all of the above.
    static TweenRef Make(SceneObject* target, const Object* lifetime, std::unique_ptr<detail::TweenTrack> track,
                         float duration);

    // Kills every tween of the target; returns how many.
    static int Kill(SceneObject* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static std::vector<TweenRef> Of(SceneObject* target);
    static std::vector<TweenRef> ById(std::string_view id);
    static bool IsTweening(SceneObject* target);
    static size_t Count();

    static void Tick();  // the frame loop's tween step
    static void Reset();
};

}  // namespace engine
