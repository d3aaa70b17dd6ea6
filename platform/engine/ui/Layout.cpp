/*
 * Places interface rectangles by reconciling each UiRect's anchoredPosition with its object's
 * local position. The sync calls all end in SyncOne, parents before children, because a child's
 * anchor reference comes from its parent's rect. A table keyed by handle remembers both values
 * from the last pass and so shows which side has moved since. The size and reference functions
 * only compute, while WorldRect and ScreenRect read the transforms as they stand and so need a
 * sync beforehand.
 */
#include "platform/engine/ui/Layout.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {
namespace {

// What layout last wrote, per rectangle, to tell which side changed since.
struct Synced {
    Vec2 anchored{};
    Vec2 local{};
};
std::unordered_map<uint64_t, Synced>& Table() {
    static auto& t = *new std::unordered_map<uint64_t, Synced>;
    return t;
}
const bool registered = (World::OnReset([] { Layout::Reset(); }), true);

// Slot in the high 32 bits, generation in the low ones, so another generation in the same slot
// gets its own entry. SyncAll splits the key the same way.
uint64_t Key(const UiRect* r) { return (static_cast<uint64_t>(r->HandleSlot()) << 32) | r->HandleGen(); }

bool IsRootCanvas(const SceneObject* o) {
    auto* c = o->GetComponent<Canvas>();
    return c && Canvas::RootOf(o) == c;
}

const UiRect* ParentRect(const UiRect* r) {
    SceneObject* p = r->Owner() ? r->Owner()->Parent() : nullptr;
    return p ? p->GetComponent<UiRect>() : nullptr;
}

// The parent's rect in its own space; a root lives in the screen.
Rect ParentLocalRect(const UiRect* r) {
    if (const UiRect* p = ParentRect(r)) return Layout::LocalRect(p);
    if (r->Owner() && !r->Owner()->Parent()) return Rect{{0, 0}, Screen::Size()};
    // Under a parent without a UiRect, the reference point is (0, 0) and stretched anchors add
    // nothing.
    return Rect{};
}

void PlaceRootCanvas(SceneObject* o) {
    auto* c = o->GetComponent<Canvas>();
    Vec2 half = Screen::Size() * 0.5f;
    Camera* cam = c->EventCamera();
    if (!cam) {
        // The root's pivot is its centre: on a 1000 × 600 screen the origin goes to (500, 300),
        // and the rect spans the whole screen.
        o->SetLocalPosition({half.x, half.y, 0});
        o->SetLocalScale({1, 1, 1});
        return;
    }
    float k = cam->UnitsPerPixel();
    o->SetPosition(cam->ScreenToWorldPoint({half.x, half.y, c->planeDistance}));
    o->SetLocalScale({k, k, k});
}

void SyncOne(SceneObject* o) {
    auto* r = o->GetComponent<UiRect>();
    if (!r) return;
    if (IsRootCanvas(o)) {
        PlaceRootCanvas(o);
        r->size = Screen::Size();
        // Overwritten on each pass, so values set on a root canvas's rectangle do not last.
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {};
        return;
    }
    Vec2 ref = Layout::AnchorReference(r);
    Vec3 lp = o->LocalPosition();
    Vec2 local{lp.x, lp.y};
    auto& table = Table();
    auto it = table.find(Key(r));
    bool writeLocal;
    if (it == table.end()) {
        // First sight: an untouched anchoredPosition leaves a set position alone.
        writeLocal = !(r->anchoredPosition == Vec2{}) || local == ref;
        // With the reference at (100, 50) and the object at (120, 50), anchoredPosition becomes
        // (20, 0).
        if (!writeLocal) r->anchoredPosition = local - ref;
    } else if (!(it->second.anchored == r->anchoredPosition)) {
        writeLocal = true;
    } else if (!(it->second.local == local)) {
        // Only the object moved: with the reference at 500, moving it from 510 to 530 turns an
        // anchored 10 into 30.
        r->anchoredPosition = local - ref;
        writeLocal = false;
    } else {
        // If a resize shifts the reference from 500 to 600, an anchored 10 moves the object from
        // 510 to 610.
        writeLocal = true;  // the parent may have resized
    }
    if (writeLocal) {
        Vec2 want = ref + r->anchoredPosition;
        if (!(want == local)) o->SetLocalPosition({want.x, want.y, lp.z});
        local = want;
    }
    // Stored once both sides agree; the next pass compares against these values.
    table[Key(r)] = Synced{r->anchoredPosition, local};
}

void SyncTree(SceneObject* o) {
    SyncOne(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) SyncTree(o->Child(i));
}

}  // namespace

Vec2 Layout::Size(const UiRect* r) {
    if (!r) return {};
    if (r->Owner() && IsRootCanvas(r->Owner())) return Screen::Size();
    Vec2 s = r->size;
    bool sx = r->anchorMin.x != r->anchorMax.x;
    bool sy = r->anchorMin.y != r->anchorMax.y;
    if (sx || sy) {
        // Works up through the parents until a root or a parent without a UiRect. With a parent
        // 400 wide, anchors 0.25 and 0.75 and size.x -20, the width is 200 - 20 = 180.
        Rect pr = ParentLocalRect(r);
        if (sx) s.x += pr.Width() * (r->anchorMax.x - r->anchorMin.x);
        if (sy) s.y += pr.Height() * (r->anchorMax.y - r->anchorMin.y);
    }
    return s;
}

Rect Layout::LocalRect(const UiRect* r) {
    Vec2 s = Size(r);
    Vec2 min{-r->pivot.x * s.x, -r->pivot.y * s.y};
    return Rect{min, min + s};
}

Vec2 Layout::AnchorReference(const UiRect* r) {
    Rect pr = ParentLocalRect(r);
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
    // which in a parent from -200 to 200 is -100.
    Vec2 a{r->anchorMin.x + (r->anchorMax.x - r->anchorMin.x) * r->pivot.x,
           r->anchorMin.y + (r->anchorMax.y - r->anchorMin.y) * r->pivot.y};
    return {pr.min.x + pr.Width() * a.x, pr.min.y + pr.Height() * a.y};
}

namespace {
template <typename F>
Rect Bounds(const UiRect* r, F map) {
    Rect lr = Layout::LocalRect(r);
    Vec2 corners[4] = {lr.min, {lr.max.x, lr.min.y}, lr.max, {lr.min.x, lr.max.y}};
    Rect out;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = map(r->Owner()->TransformPoint({corners[i].x, corners[i].y, 0}));
        Vec2 p{w.x, w.y};
        // Starting from the first corner keeps the zero rect's origin out of the bounds.
        if (i == 0) out = Rect{p, p};
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}
}  // namespace

Rect Layout::WorldRect(const UiRect* r) {
    if (!r || !r->Owner()) return {};
    return Bounds(r, [](Vec3 w) { return w; });
}

Rect Layout::ScreenRect(const UiRect* r) {
    if (!r || !r->Owner()) return {};
    Canvas* c = Canvas::RootOf(r->Owner());
    Camera* cam = c ? c->EventCamera() : nullptr;
    return Bounds(r, [cam](Vec3 w) { return cam ? cam->WorldToScreenPoint(w) : w; });
}

void Layout::Sync(SceneObject* obj) {
    if (obj) SyncTree(obj);
}

void Layout::SyncAll() {
    for (SceneObject* root : Scene::Roots()) SyncTree(root);
    // Forget rectangles that are gone.
    auto& t = Table();
    // The sweep waits until the table far outgrows the scene: with 100 objects, until it passes
    // 464 entries.
    if (t.size() > 4 * (Scene::ObjectCount() + 16)) {
        std::erase_if(t, [](const auto& kv) {
            return Object::Resolve(static_cast<uint32_t>(kv.first >> 32), static_cast<uint32_t>(kv.first)) == nullptr;
        });
    }
}

void Layout::Reset() { Table().clear(); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(UiRect* r) {
    if (!r || !r->Owner()) return;
    // The parents first, so sizes and references below are current.
    std::vector<SceneObject*> chain;
    for (SceneObject* o = r->Owner()->Parent(); o; o = o->Parent()) chain.push_back(o);
    // Goes from the topmost parent down and syncs only the ancestors themselves, not their other
    // children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) SyncOne(*it);
    SyncTree(r->Owner());
}

}  // namespace engine
