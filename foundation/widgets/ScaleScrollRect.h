#pragma once
// The dungeon board's map view: a scroll view that pans with one finger (or the
// mouse), zooms with two around the pinch centre, and keeps its zoom and pan in
// the run's board state, so the board reopens as the player left it.
//
// The zoom is the content's local scale and the pan its local position; nothing
// else holds them. The scene sets the scroll view's content and viewport, the
// movement settings and uiCamera (the camera that maps screen points for the
// view's canvas; unset, the canvas's own event camera is used). The zoom steps
// assume content and viewport centred on each other (centre anchors and pivots).
#include "platform/engine/Math.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/routine/Routine.h"

class ScaleScrollRect : public engine::ScrollRect {
public:
    // Lower limit; replaced 0.1 s after the start by the measured fit.
    float minScale = 0.5f;
    float maxScale = 2;
    // Damping of the pinch: the change of distance is divided by content width × this.
    float scaleSpeed = 0.9f;
    engine::Handle<engine::Camera> uiCamera;

    // Zoom 1, at the origin; stores nothing.
    void Recovery();
    // The content's x scale.
    float GetScale() const;
    // Sets the zoom on all three axes: no limits, no move, nothing stored.
    void SetScale(float scale);
    // Copies the zoom and pan into the run's board state and saves the run.
    // Without a board state it writes nothing.
    void Save();
    // One zoom step to `scale` (within the limits) around a screen point.
    void DoScale(float scale, engine::Vec2 center);
    static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float percent);
    // Waits 0.1 s, then measures the lower limit from the layout.
    engine::Routine InitMinScale();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void OnStart() override;
    void Update(float dt) override;

private:
    engine::Camera* PointCamera() const;

    int touchNum = 0;  // touches seen by the drag handler while a pinch held the pan
    float _preX = 0, _preY = 0;
    engine::Vec2 _originSize{};
};
