#pragma once
// A scroll view: drags pan the content rectangle inside the viewport.
//
// The drag handlers are virtual so that a derived view can take over some
// drags and hand the rest to these (call ScrollRect::OnDrag(e) and so on).
// The content's local position is the pan; its local scale is honoured
// everywhere (bounds, normalised position). Normalised position: 0 shows the
// content's left (bottom) edge at the viewport's, 1 its right (top) edge; with
// content no larger than the viewport on an axis, that axis reads 0.
// Movement: Unrestricted pans freely; Clamped keeps the content covering the
// viewport while dragging; Elastic lets a drag overshoot and puts the content
// back inside when the drag ends. There is no inertia after a release.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Layout.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<UiRect> content;
    // Null: the view's own rectangle.
    Handle<UiRect> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;  // kept for scene data; releases do not glide
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vec2> onValueChanged;

    UiRect* Viewport() const;
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 v);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;
    bool Dragging() const { return _dragging; }
    // Puts the content back inside the viewport (as an elastic release does).
    void ClampIntoView();
    void StopMovement() {}

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    bool PointerInViewport(const PointerEventData& e, Vec2& local) const;
    // How far the content must move (in viewport units) to cover the viewport.
    Vec2 Overshoot(Vec2 delta) const;
    void MoveContentBy(Vec2 viewportDelta);
    bool _dragging = false;
    Vec2 _pointerStart{};
    Vec3 _contentStart{};
};

}  // namespace engine
