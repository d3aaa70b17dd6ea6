/*
 * Turns two-finger gestures into zoom steps and leaves one-finger drags to the base scroll view.
 * Update compares the finger distance with that of the previous two-finger frame and hands a new
 * scale to DoScale, which limits it, moves the content and saves. The drag handlers hold the pan
 * during a pinch and restart it when one finger remains. OnStart puts the stored zoom and pan
 * back, then starts the delayed measuring of the lower limit.
 */
#include "foundation/widgets/ScaleScrollRect.h"

#include <algorithm>
#include <cmath>

#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"

using engine::Vec2;
using engine::Vec3;

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Null when there is no run or the run has no map, so callers have to test it.
CacheSave::MapCache* Board() { return LocalData::cache ? LocalData::cache->map.get() : nullptr; }
}  // namespace

void ScaleScrollRect::Recovery() {
    if (!content) return;
    content->Owner()->SetLocalScale({1, 1, 1});
    content->Owner()->SetLocalPosition({0, 0, 0});
}

float ScaleScrollRect::GetScale() const { return content ? content->Owner()->LocalScale().x : 1.0f; }

void ScaleScrollRect::SetScale(float scale) {
    if (content) SceneObjectHelp::SetScale(content->Owner(), scale);
}

void ScaleScrollRect::Save() {
    CacheSave::MapCache* board = Board();
    if (!board || !content) return;
    board->scale = content->Owner()->LocalScale();
    board->pos = content->Owner()->LocalPosition();
    LocalData::SaveCache();
}

Vec3 ScaleScrollRect::GetBetweenPoint(Vec3 start, Vec3 end, float percent) {
    Vec3 d = end - start;
    // The percent argument is a fraction and is not limited: from (0, 0, 0) to (6, 8, 0), 0.5
    // gives (3, 4, 0), and 1.5 would pass the end.
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Coincident points have no direction: the result is the start.
    Vec3 dir = length > 1e-5f ? Vec3{d.x / length, d.y / length, d.z / length} : Vec3{};
    return start + dir * (length * percent);
}

engine::Camera* ScaleScrollRect::PointCamera() const {
    // An assigned uiCamera wins over the canvas's camera. The result may be null.
    if (engine::Camera* c = uiCamera.Get()) return c;
    engine::Canvas* canvas = engine::Canvas::RootOf(Owner());
    return canvas ? canvas->EventCamera() : nullptr;
}

void ScaleScrollRect::DoScale(float scale, Vec2 center) {
    engine::UiRect* c = content.Get();
    engine::UiRect* view = Viewport();
    if (!c || !view) return;
    // With no room between the limits, zooming is off. This also happens when the measured fit
    // reaches maxScale.
    if (minScale >= maxScale) return;
    if (GetScale() == scale) return;
    // An infinite request would be clamped to a normal-looking limit, so the check below tests the
    // raw scale as well as s.
    float s = std::min(std::max(scale, minScale), maxScale);
    // A request without a finite value (a zero speed or width) would store NaN or infinity in the run.
    if (!std::isfinite(scale) || !std::isfinite(s)) return;

    engine::SceneObject* co = c->Owner();
    // Layout is lazy: the point must map through where the view is now.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    Vec3 w = engine::RectUtility::ScreenToWorld(center, PointCamera());
    w.z = 0;
    // The pinch centre in the content's own coordinates at the old zoom. It has to be taken before
    // SetLocalScale; the same world point is converted again afterwards, and the difference moves
    // the content.
    Vec3 before = co->InverseTransformPoint(w);
    Vec3 pos = co->LocalPosition();
    co->SetLocalScale({s, s, 0});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    Vec3 after = co->InverseTransformPoint(w);

    Vec2 cs = engine::Layout::Size(c), vs = engine::Layout::Size(view);
    // The pan may go half the excess of content over view to either side: sizes 1000 and 600 allow
    // -200 to 200. Where the content is not larger, 0 centres it and also keeps the lower bound of
    // std::clamp from exceeding the upper.
    float bx = cs.x > vs.x ? cs.x * 0.5f - vs.x * 0.5f : 0;
    float by = cs.y > vs.y ? cs.y * 0.5f - vs.y * 0.5f : 0;
    Vec3 p = pos - (before - after);
    co->SetLocalPosition({std::clamp(p.x, -bx, bx), std::clamp(p.y, -by, by), p.z});

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view);
    if (auto* own = Owner()->GetComponent<engine::UiRect>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    Save();
}

engine::Routine ScaleScrollRect::InitMinScale() {
    // The view may be destroyed during the wait, so it is reached through a handle afterwards,
    // never through this.
    engine::Handle<ScaleScrollRect> self(this);
    co_await engine::WaitSeconds{0.1f};
    ScaleScrollRect* me = self.Get();
    if (!me || !me->content || !me->Viewport()) co_return;
    Vec2 cs = engine::Layout::Size(me->content.Get());
    Vec2 vs = engine::Layout::Size(me->Viewport());
    // The smaller ratio lets the whole content fit: a 600 by 400 view over 1200 by 1000 content
    // gives min(0.4, 0.5) = 0.4.
    me->minScale = std::min(vs.y / cs.y, vs.x / cs.x);
    me->_originSize = cs;
}

void ScaleScrollRect::OnStart() {
    ScrollRect::OnStart();
    if (engine::SceneObject* co = content ? content->Owner() : nullptr) {
        CacheSave::MapCache* board = Board();
        // Both values must be finite, or neither is used. Without a board the zoom is simply 1 and
        // nothing is logged.
        if (board && Finite(board->scale) && Finite(board->pos)) {
            co->SetLocalScale(board->scale);
            co->SetLocalPosition(board->pos);
        } else {
            if (board) engine::Log::Error("map view: the stored zoom or position is not a number; shown unzoomed");
            co->SetLocalScale({1, 1, 1});
        }
    }
    engine::Routines::Start(Owner(), InitMinScale());
}

void ScaleScrollRect::Update(float) {
    if (engine::Input::TouchCount() != 2 || !content) return;
    engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
    Vec3 p0{t0.position.x, t0.position.y, 0}, p1{t1.position.x, t1.position.y, 0};
    float dx = std::fabs(p0.x - p1.x);
    float dy = std::fabs(p0.y - p1.y);
    // The finger that just landed only measures; a step needs both fingers moving.
    if (t1.phase != engine::TouchPhase::Began && t0.phase == engine::TouchPhase::Moved &&
        t1.phase == engine::TouchPhase::Moved) {
        float width = engine::Layout::Size(content.Get()).x;
        // The distance is the sum of the horizontal and vertical gaps. Going from 100 + 50 to 130
        // + 60 with width 1000 and speed 0.9 adds 40 / 900, about 0.044, to the zoom.
        float scale = GetScale() + (((dx + dy) - _preX) - _preY) / (width * scaleSpeed);
        Vec3 mid = GetBetweenPoint(p0, p1, 0.5f);
        DoScale(scale, {mid.x, mid.y});
    }
    // Recorded even when no step was made, so the next step measures from this frame and not from
    // an earlier pinch.
    _preX = dx;
    _preY = dy;
}

void ScaleScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    if (engine::Input::TouchCount() < 2) ScrollRect::OnBeginDrag(e);
}

void ScaleScrollRect::OnDrag(engine::PointerEventData& e) {
    int touches = engine::Input::TouchCount();
    if (touches >= 2) {  // a pinch holds the pan
        // Remembers the pinch for the first one-finger drag after it.
        touchNum = touches;
        return;
    }
    // Runs once per pinch, since touchNum drops to 1 here. A drag with no touches at all goes
    // straight to the base handler.
    if (touches == 1 && touchNum >= 2) {
        // The remaining finger takes the pan over from where it is, without a jump.
        touchNum = touches;
        ScrollRect::OnBeginDrag(e);
        return;
    }
    ScrollRect::OnDrag(e);
}

void ScaleScrollRect::OnEndDrag(engine::PointerEventData& e) {
    // The base handler finishes first, so Save copies the position it leaves.
    ScrollRect::OnEndDrag(e);
    Save();
}
