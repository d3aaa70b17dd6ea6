#include "platform/tween/TweenAnim.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/UiRect.h"

namespace engine {
namespace {
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace

void TweenAnim::OnStart() {
    if (autoPlay && !_tween.IsActive()) Restart();
}

void TweenAnim::OnDestroy() { _tween.Kill(); }

void TweenAnim::Capture() {
    if (_captured) return;
    _captured = true;
    SceneObject* o = Owner();
    switch (kind) {
        case Kind::LocalMove: _startVec = o->LocalPosition(); break;
        case Kind::LocalRotate: _startVec = o->LocalEulerAngles(); break;
        case Kind::Scale: _startVec = o->LocalScale(); break;
        case Kind::AnchorPos:
            if (auto* r = o->GetComponent<UiRect>()) _startVec = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
            break;
        case Kind::Fade:
        case Kind::Color:
            if (auto* g = o->GetComponent<Graphic>()) {
                _startColor = g->color;
                _startFloat = g->color.a;
            }
            break;
        case Kind::GroupFade:
            if (auto* g = o->GetComponent<CanvasGroup>()) _startFloat = g->alpha;
            break;
    }
}

void TweenAnim::Apply(float k) {
    SceneObject* o = Owner();
    Vec3 end = relative ? _startVec + to : to;
    Vec3 v{Lerp(_startVec.x, end.x, k), Lerp(_startVec.y, end.y, k), Lerp(_startVec.z, end.z, k)};
    float f = Lerp(_startFloat, relative ? _startFloat + toFloat : toFloat, k);
    switch (kind) {
        case Kind::LocalMove: o->SetLocalPosition(v); break;
        case Kind::LocalRotate: o->SetLocalEulerAngles(v); break;
        case Kind::Scale: o->SetLocalScale(v); break;
        case Kind::AnchorPos:
            if (auto* r = o->GetComponent<UiRect>()) r->anchoredPosition = {v.x, v.y};
            break;
        case Kind::Fade:
            if (auto* g = o->GetComponent<Graphic>()) g->color.a = f;
            break;
        case Kind::Color:
            if (auto* g = o->GetComponent<Graphic>())
                g->color = {Lerp(_startColor.r, toColor.r, k), Lerp(_startColor.g, toColor.g, k),
                            Lerp(_startColor.b, toColor.b, k), Lerp(_startColor.a, toColor.a, k)};
            break;
        case Kind::GroupFade:
            if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = f;
            break;
    }
}

void TweenAnim::Begin() {
    _tween.Kill();
    Capture();
    Apply(0);  // back at the start while the delay runs
    _tween = Tweens::Custom(Owner(), duration, [this](float k) { Apply(k); }, this)
                 .SetEase(ease)
                 .SetDelay(delay)
                 .SetLoops(loops, loopType)
                 .SetAutoKill(false)
                 .SetId(id)
                 .OnStart([this] { onStart.Invoke(); })
                 .OnComplete([this] { onComplete.Invoke(); });
}

void TweenAnim::Restart() { Begin(); }

void TweenAnim::Play() {
    if (_tween.IsActive() && !_tween.IsComplete())
        _tween.Play();
    else
        Begin();
}

void TweenAnim::Pause() { _tween.Pause(); }

void TweenAnim::Rewind() {
    _tween.Kill();
    if (_captured) Apply(0);
}

void TweenAnim::Complete() {
    if (!_tween.IsActive()) Begin();
    _tween.Complete();
}

void TweenAnim::Kill() { _tween.Kill(); }

TweenAnim* TweenAnim::Find(SceneObject* obj, std::string_view id) {
    if (!obj) return nullptr;
    for (auto* t : obj->GetComponents<TweenAnim>())
        if (t->id == id) return t;
    return nullptr;
}

int TweenAnim::Restart(SceneObject* obj, std::string_view id) {
    if (!obj) return 0;
    int n = 0;
    for (auto* t : obj->GetComponents<TweenAnim>())
        if (t->id == id) {
            t->Restart();
            ++n;
        }
    return n;
}

int TweenAnim::RestartAll(SceneObject* obj) {
    if (!obj) return 0;
    int n = 0;
    for (auto* t : obj->GetComponents<TweenAnim>()) {
        t->Restart();
        ++n;
    }
    return n;
}

}  // namespace engine
