/*
 * Turns raw pointer calls into interface events. Each call records the Input state, raycasts the
 * scene and then runs handlers on the objects found, while a map keyed by pointer id carries the
 * press, hover and drag between calls. Down chooses the press and drag targets, Move updates hover
 * and may turn the press into a drag, and Up settles click and drag end. Handlers are user code
 * that may change the scene, so targets are kept as references and looked up again between steps.
 */
#include "platform/engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/World.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/UiState.h"

namespace engine {
namespace {

struct PointerState {
    PointerEventData data;
    // The mouse entry outlives its release to keep the hover; a finger's entry is erased when it
    // lifts.
    bool pressed = false;
};

struct EsState {
    std::map<int, PointerState> pointers;
    float dragThreshold = 10;
};
EsState& S() {
    static EsState& s = *new EsState;
    return s;
}
const bool registered = (World::OnReset([] { EventSystem::Reset(); }), true);

// Walks depth first, parents before children, numbering active objects so that a higher index
// means drawn later. The order is passed by value, so a canvas affects its own subtree and not its
// siblings.
void Collect(SceneObject* o, Vec2 screen, int order, int& index, std::vector<RaycastResult>& out,
             ScreenBlocker*& blocker) {
    if (!o->ActiveInHierarchy()) return;
    // Only a canvas that RootOf names for its own object sets the order; a nested one that is not
    // its own root keeps the order handed down.
    if (auto* c = o->GetComponent<Canvas>(); c && Canvas::RootOf(o) == c) order = c->sortingOrder;
    int mine = index++;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o->ComponentAt(i));
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<ScreenBlocker*>(g)) {
            // A blocker covers the screen whatever its rectangle, so no point test is made. The
            // first blocking one met in the walk is kept, and one that is not blocking lets the
            // point through.
            if (b->IsBlocking() && !blocker) blocker = b;
            continue;
        }
        if (!UiState::GroupsBlockRaycasts(o) || UiState::ScaledAway(o)) continue;
        auto* rect = o->GetComponent<UiRect>();
        if (!rect) continue;
        Canvas* canvas = Canvas::RootOf(o);
        if (!RectUtility::RectangleContainsScreenPoint(rect, screen, canvas ? canvas->EventCamera() : nullptr)) continue;
        out.push_back({o, g, order, mine});
        break;  // one result per object
    }
    for (size_t i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), screen, order, index, out, blocker);
}

// Calls every active handler of type T on the target. The handlers are gathered as handles first,
// because a call may destroy or disable components, or the target itself; each is therefore
// checked again just before its turn.
template <typename T, typename F>
void Execute(SceneObject* target, F call) {
    if (!target) return;
    ObjectRef keep(target);
    std::vector<Handle<Component>> handlers;
    for (size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (dynamic_cast<T*>(c)) handlers.emplace_back(c);
    }
    for (auto& h : handlers) {
        Component* c = h.Get();
        if (!c || !keep || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<T*>(c));
    }
}

void SetHover(PointerEventData& d, SceneObject* now) {
    SceneObject* before = d.pointerEnter.Get();
    if (before == now) return;
    // Exit the objects left, from the old one up to the common ancestor; enter the new ones.
    std::vector<SceneObject*> oldChain, newChain;
    for (SceneObject* o = before; o; o = o->Parent()) oldChain.push_back(o);
    for (SceneObject* o = now; o; o = o->Parent()) newChain.push_back(o);
    auto inChain = [](const std::vector<SceneObject*>& c, SceneObject* o) { return std::find(c.begin(), c.end(), o) != c.end(); };
    // Set before the handlers run, so Hovered already gives the new object inside them.
    d.pointerEnter = now;
    // Moving from A/B/C to A/D exits C, then B, and stops at A, which is in both chains; then D is
    // entered. A gets neither event.
    for (SceneObject* o : oldChain) {
        if (inChain(newChain, o)) break;
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    std::vector<SceneObject*> entering;
    for (SceneObject* o : newChain) {
        if (inChain(oldChain, o)) break;
        entering.push_back(o);
    }
    // The chain was gathered from the inside out, so it is reversed to enter parents before their
    // children.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void RecordDown(Vec2 p, int id) {
    // Pointer -1 drives only the mouse, 0 drives both mouse and touch, and 1 upwards drives only
    // touch. RecordMove and RecordUp split the ids in the same way.
    if (id < 0 || id == 0) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(true);
    }
    if (id >= 0) Input::TouchBegin(id, p);
}
void RecordMove(Vec2 p, int id) {
    if (id <= 0) Input::SetMousePosition(p);
    if (id >= 0) Input::TouchMove(id, p);
}
void RecordUp(Vec2 p, int id) {
    if (id <= 0) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(false);
    }
    if (id >= 0) Input::TouchEnd(id, p);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<RaycastResult> RaycastLaidOut(Vec2 screen) {
    std::vector<RaycastResult> out;
    ScreenBlocker* blocker = nullptr;
    int index = 0;
    for (SceneObject* root : Scene::Roots()) Collect(root, screen, 0, index, out, blocker);
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawIndex > b.drawIndex;
    });
    // Added after sorting, so it comes first even when a canvas has an equally high order. The
    // targets beneath it stay in the list.
    if (blocker) out.insert(out.begin(), RaycastResult{blocker->Owner(), blocker, INT32_MAX, INT32_MAX});
    return out;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    Layout::SyncAll();
    return RaycastLaidOut(screen);
}

SceneObject* EventSystem::RaycastTopAsLaidOut(Vec2 screen) {
    auto all = RaycastLaidOut(screen);
    return all.empty() ? nullptr : all.front().object;
}

SceneObject* EventSystem::RaycastTop(Vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front().object;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) { return !RaycastAll(screen).empty(); }

void EventSystem::PointerDown(Vec2 p, int id) {
    if (auto it = S().pointers.find(id); it != S().pointers.end() && it->second.pressed)
        PointerUp(it->second.data.position, id);  // a press never nests
    RecordDown(p, id);
    // Looked up only after that release, which erases a finger's entry.
    PointerState& s = S().pointers[id];
    SceneObject* hit = RaycastTop(p);
    PointerEventData& d = s.data;
    d.pointerId = id;
    d.delta = {};
    d.position = p;
    d.pressPosition = p;
    d.dragging = false;
    d.eligibleForClick = true;
    d.clickCount = 0;
    SetHover(d, hit);
    d.rawPointerPress = hit;
    s.pressed = true;
    SceneObject* down = HandlerOf<IPointerDownHandler>(hit);
    // With no down handler the nearest click handler takes the press, so PointerUp can still match
    // it for a click.
    d.pointerPress = down ? down : HandlerOf<IPointerClickHandler>(hit);
    d.pointerDrag = HandlerOf<IDragHandler>(hit);
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::PointerMove(Vec2 p, int id) {
    RecordMove(p, id);
    auto it = S().pointers.find(id);
    bool touch = id >= 0;
    if (it == S().pointers.end()) {
        if (touch) return;  // a finger that is not down
        it = S().pointers.emplace(id, PointerState{}).first;
        it->second.data.pointerId = id;
    }
    PointerState& s = it->second;
    PointerEventData& d = s.data;
    d.delta = p - d.position;
    d.position = p;
    // The mouse hovers without being pressed; a finger does so only while down.
    if (!touch || s.pressed) SetHover(d, RaycastTop(p));
    if (!s.pressed) return;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from where the press began, not from the last move: (100, 100) to (106, 108) is
    // exactly 10 and starts a drag at the default threshold. Coming back closer does not end it.
    if (!d.dragging && Distance(p, d.pressPosition) >= S().dragThreshold) {
        d.dragging = true;
        d.eligibleForClick = false;
        // When the drag belongs to another object, the pressed one gets its up event now and is
        // forgotten, so the release sends it no second one. If both are the same object it stays
        // pressed, and only the click is lost.
        if (SceneObject* press = d.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that begins a drag also sends its first step. The target is read again because
    // OnBeginDrag may have destroyed it.
    if (d.dragging) Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vec2 p, int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end() || !it->second.pressed) {
        RecordUp(p, id);
        return;
    }
    // A release at a new place counts as a move first, so hover and drag see the final point and a
    // long jump can still become a drag instead of a click.
    if (!(it->second.data.position == p)) PointerMove(p, id);
    RecordUp(p, id);
    PointerState& s = S().pointers[id];
    PointerEventData& d = s.data;
    // Cleared before any handler runs, so a nested PointerUp for this id only records input.
    s.pressed = false;
    SceneObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Raycast after OnPointerUp, so a handler that hides the pressed object there prevents its
    // click.
    SceneObject* click = HandlerOf<IPointerClickHandler>(RaycastTop(p));
    if (press && click == press && d.eligibleForClick) {
        d.clickCount = 1;
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    if (id >= 0) {  // a lifted finger is over nothing
        SetHover(d, nullptr);
        // Erased last, since s and d refer into this entry.
        S().pointers.erase(id);
    }
}

void EventSystem::Tap(Vec2 p, int id) {
    PointerDown(p, id);
    PointerUp(p, id);
}

const PointerEventData* EventSystem::Pressed(int id) {
    auto it = S().pointers.find(id);
    // The pointer leads into the stored entry, so it must not be kept past a finger's lift or a
    // Reset.
    return it != S().pointers.end() && it->second.pressed ? &it->second.data : nullptr;
}

SceneObject* EventSystem::Hovered(int id) {
    auto it = S().pointers.find(id);
    return it == S().pointers.end() ? nullptr : it->second.data.pointerEnter.Get();
}

float EventSystem::DragThreshold() { return S().dragThreshold; }
// With a threshold of 0, any PointerMove during a press starts a drag, even one that covers no
// distance.
void EventSystem::SetDragThreshold(float px) { S().dragThreshold = px < 0 ? 0 : px; }

// Forgets the pointers without sending up, exit or end-drag events, and puts the threshold back to
// 10.
void EventSystem::Reset() { S() = EsState{}; }

}  // namespace engine
