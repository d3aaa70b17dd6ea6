/*
 * Pans a content rectangle by rewriting its owner's local position. Measurements are made in the
 * viewport's local space: the content's corners are brought there and compared with the viewport's
 * rectangle, and the resulting shift is turned back into the content's parent space by one shared
 * mover. A drag keeps its starting pointer and content position and recomputes the pan from them
 * at each event, so a begin must have been accepted before drag or end does anything.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

UiRect* ScrollRect::Viewport() const {
    if (UiRect* v = viewport.Get()) return v;
    return Owner() ? Owner()->GetComponent<UiRect>() : nullptr;
}

Rect ScrollRect::ContentBounds() const {
    UiRect* c = content.Get();
    UiRect* v = Viewport();
    if (!c || !v) return {};
    Rect lr = Layout::LocalRect(c);
    // All four corners are needed, because under a rotation any of them can become an extreme of
    // the box.
    Vec2 corners[4] = {lr.min, {lr.max.x, lr.min.y}, lr.max, {lr.min.x, lr.max.y}};
    Rect out;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = c->Owner()->TransformPoint({corners[i].x, corners[i].y, 0});
        Vec3 l = v->Owner()->InverseTransformPoint(w);
        Vec2 p{l.x, l.y};
        // The box starts at the first corner, so that it encloses nothing but points of the
        // content.
        if (i == 0) out = Rect{p, p};
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

Vec2 ScrollRect::NormalizedPosition() const {
    UiRect* v = Viewport();
    if (!content.Get() || !v) return {};
    Rect b = ContentBounds();
    Rect view = Layout::LocalRect(v);
    float hx = b.Width() - view.Width();
    float hy = b.Height() - view.Height();
    // With a viewport from -100 to 100 and content from -200 to 200, the surplus is 200 and the
    // result (-100 + 200) / 200 = 0.5.
    return {hx > 0 ? (view.min.x - b.min.x) / hx : 0, hy > 0 ? (view.min.y - b.min.y) / hy : 0};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    UiRect* v = Viewport();
    if (!content.Get() || !v) return;
    Rect b = ContentBounds();
    Rect view = Layout::LocalRect(v);
    float hx = b.Width() - view.Width();
    float hy = b.Height() - view.Height();
    // Solves the same formula for the content's minimum. With n = 0.25, a surplus of 200 and a
    // viewport minimum of -100, the target is -150, so content starting at -200 moves by +50. n is
    // not clamped here.
    Vec2 d{hx > 0 ? (view.min.x - n.x * hx) - b.min.x : 0, hy > 0 ? (view.min.y - n.y * hy) - b.min.y : 0};
    if (d == Vec2{}) return;
    MoveContentBy(d);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::MoveContentBy(Vec2 vd) {
    UiRect* c = content.Get();
    UiRect* v = Viewport();
    if (!c || !v || (vd.x == 0 && vd.y == 0)) return;
    SceneObject* parent = c->Owner()->Parent();
    Vec3 a = v->Owner()->TransformPoint({0, 0, 0});
    Vec3 b = v->Owner()->TransformPoint({vd.x, vd.y, 0});
    // Subtracting two converted points cancels the translation and leaves only the shift, scaled
    // and rotated for the parent.
    Vec3 pd = parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
    Vec3 p = c->Owner()->LocalPosition();
    c->Owner()->SetLocalPosition({p.x + pd.x, p.y + pd.y, p.z});
}

Vec2 ScrollRect::Overshoot(Vec2) const {
    UiRect* v = Viewport();
    if (!content.Get() || !v) return {};
    Rect b = ContentBounds();
    Rect view = Layout::LocalRect(v);
    auto axis = [](float bmin, float bmax, float vmin, float vmax) -> float {
        // Content from -80 to 320 in a viewport from -100 to 100 leaves a gap of 20 on the left,
        // so it moves by -20.
        if (bmax - bmin > vmax - vmin) {  // larger: cover the viewport
            if (bmin > vmin) return vmin - bmin;
            if (bmax < vmax) return vmax - bmax;
        } else {  // smaller: stay inside it
            if (bmin < vmin) return vmin - bmin;
            if (bmax > vmax) return vmax - bmax;
        }
        return 0;
    };
    return {horizontal ? axis(b.min.x, b.max.x, view.min.x, view.max.x) : 0,
            vertical ? axis(b.min.y, b.max.y, view.min.y, view.max.y) : 0};
}

void ScrollRect::ClampIntoView() { MoveContentBy(Overshoot({})); }

bool ScrollRect::PointerInViewport(const PointerEventData& e, Vec2& local) const {
    UiRect* v = Viewport();
    if (!v) return false;
    Canvas* canvas = Canvas::RootOf(v->Owner());
    return RectUtility::ScreenPointToLocalPointInRectangle(v, e.position, canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    Vec2 local;
    if (!PointerInViewport(e, local)) return;
    _pointerStart = local;
    _contentStart = content->Owner()->LocalPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !IsActiveAndEnabled() || !content.Get()) return;
    Vec2 local;
    if (!PointerInViewport(e, local)) return;
    Vec2 offset = local - _pointerStart;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    Vec2 before = NormalizedPosition();
    // Going back to the start first makes the offset absolute; otherwise each event would add the
    // whole drag again.
    content->Owner()->SetLocalPosition(_contentStart);
    MoveContentBy(offset);
    if (movementType == MovementType::Clamped) ClampIntoView();
    Vec2 after = NormalizedPosition();
    // An axis without surplus reads 0 before and after, so movement along it alone raises no
    // event.
    if (!(before == after)) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    if (movementType != MovementType::Unrestricted && content.Get()) ClampIntoView();
}

}  // namespace engine
