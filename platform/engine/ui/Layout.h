#pragma once
// Geometry of interface rectangles (engine::UiRect).
//
// A rectangle's pivot sits at its object's transform origin; its local rect is
// [-pivot × size, (1 − pivot) × size]. Its size on an axis is `size` while both
// anchors of that axis coincide, else the parent's span between the anchors
// plus `size`. The object's local position is the anchor reference point in
// the parent rect plus anchoredPosition: layout writes whichever of the two
// was changed into the other (anchoredPosition wins when both were), so code may
// move a widget by either. A root rectangle without a canvas is laid out in the
// screen (pixels, origin bottom-left).
//
// Layout runs on demand: ForceRebuildLayoutImmediate, and before every
// raycast and screen listing.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"

namespace engine {

struct Rect {
    Vec2 min{}, max{};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

class Layout {
public:
    // Width and height of the rectangle as laid out.
    static Vec2 Size(const UiRect* r);
    // The rectangle in its own local space (pivot at the origin).
    static Rect LocalRect(const UiRect* r);
    // Where the pivot sits in the parent's space when anchoredPosition is 0.
    static Vec2 AnchorReference(const UiRect* r);
    // Axis-aligned bounds of the rectangle's corners in world space.
    static Rect WorldRect(const UiRect* r);
    // The same in screen pixels, through the rectangle's canvas.
    static Rect ScreenRect(const UiRect* r);

    // Brings local positions and anchored positions together for the rectangle
    // and everything under it (root canvases are placed over the screen).
    static void Sync(SceneObject* obj);
    // The same for every scene root.
    static void SyncAll();
    static void Reset();
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(UiRect* r);
    static void MarkLayoutForRebuild(UiRect* r) { ForceRebuildLayoutImmediate(r); }
};

}  // namespace engine
