#pragma once
// A tween set up on an object (as a scene author would): what to animate, the
// end value, timing and an identifier. It remembers the object's value when it
// first plays, so Restart always runs from that start again, delay included.
// Completion callbacks bound to it (onComplete) run at every completion.
//
//   auto* hurt = card->AddComponent<TweenAnim>();
//   hurt->id = "hurt"; hurt->kind = TweenAnim::Kind::Scale; hurt->to = {1.2f, 1.2f, 1};
//   hurt->loops = 2; hurt->loopType = LoopType::Yoyo; hurt->autoPlay = false;
//   TweenAnim::Restart(card, "hurt");
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenAnim : public Component {
public:
    enum class Kind {
        LocalMove,    // to: local position
        AnchorPos,    // to.x, to.y: anchored position of the UiRect
        LocalRotate,  // to: local Euler angles
        Scale,        // to: local scale
        Fade,         // toFloat: alpha of the Graphic's colour
        Color,        // toColor: colour of the Graphic
        GroupFade,    // toFloat: alpha of the CanvasGroup
    };

    std::string id;
    Kind kind = Kind::Scale;
    Vec3 to{1, 1, 1};
    float toFloat = 0;
    Rgba toColor{};
    bool relative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;  // plays at the object's start step
    Event<> onStart;
    Event<> onComplete;

    // Plays from the start value (the first call captures it), after the delay.
    void Restart();
    // Resumes a paused tween, or plays it when it never did.
    void Play();
    void Pause();
    // Back to the start value, stopped.
    void Rewind();
    void Complete();
    // Stops without completing; Restart plays it again.
    void Kill();
    bool IsPlaying() const { return _tween.IsPlaying(); }
    TweenRef Tween() const { return _tween; }

    // The first tween of the object with this identifier.
    static TweenAnim* Find(SceneObject* obj, std::string_view id);
    // Restarts every tween of the object with this identifier; returns how many.
    static int Restart(SceneObject* obj, std::string_view id);
    static int RestartAll(SceneObject* obj);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Capture();
    void Apply(float k);
    void Begin();
    bool _captured = false;
    Vec3 _startVec{};
    float _startFloat = 0;
    Rgba _startColor{};
    TweenRef _tween;
};

}  // namespace engine
