/*
 * Drives a horizontal scroll view through normalised positions and through simulated pointer
 * events, then checks where its content ends up. Pointer calls go to the static EventSystem, which
 * reaches the view through its overridden drag handlers; these count the call and pass it on to
 * the base, which does the panning. A drag needs a press, moves and a release in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// A view that takes every drag itself and records that the base still runs.
class CountingView : public ScrollRect {
public:
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData& e) override {
        ++begins;
        ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        ScrollRect::OnEndDrag(e);
    }
};

// The content is 800 wide in a view of 400, so 400 is hidden and the content's local x runs from
// 200 (left edges meet) to -200 (right edges meet).
struct ScrollScene {
    CountingView* view;
    SceneObject* content;
    ScrollScene() {
        auto* canvas = MakeCanvas();
        auto* v = MakeImage(canvas, "view", {}, {400, 300})->Owner();
        view = v->AddComponent<CountingView>();
        content = MakeImage(v, "content", {}, {800, 300})->Owner();
        view->content = content->GetComponent<UiRect>();
        view->vertical = false;
        view->movementType = ScrollRect::MovementType::Clamped;
        Layout::SyncAll();
    }
};

}  // namespace

TEST(ScrollView, NormalisedPositionMapsTheHiddenWidth) {
    ScrollScene s;
    EXPECT_FLOAT_EQ(s.view->NormalizedPosition().x, 0.5f);  // centred: half the overhang each side
    EXPECT_FLOAT_EQ(s.view->NormalizedPosition().y, 0);      // no overhang
    s.view->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, 200);  // left edges meet
    s.view->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, -200);
    // At scale 2 the content is 1600 wide and hides 1200, so the left edges meet at 600.
    s.content->SetLocalScale({2, 2, 1});  // zoomed: the same position covers more
    s.view->SetHorizontalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, 600);
}

TEST(ScrollView, DragPansThroughTheOverriddenHandlersAndClamps) {
    ScrollScene s;
    EventSystem::PointerDown({500, 400});
    EventSystem::PointerMove({450, 400});  // the drag begins here
    EventSystem::PointerMove({400, 410});
    // Panning counts from 450, where the drag began, not from the press at 500.
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, -50);
    EXPECT_FLOAT_EQ(s.content->LocalPosition().y, 0);  // vertical is off
    EventSystem::PointerMove({100, 400});               // would pass the right edge
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, -200);
    EventSystem::PointerUp({100, 400});
    EXPECT_EQ(s.view->begins, 1);
    // The move that begins the drag is also delivered as a drag, so three moves give three.
    EXPECT_EQ(s.view->drags, 3);
    EXPECT_EQ(s.view->ends, 1);
    EXPECT_FALSE(s.view->Dragging());
}

TEST(ScrollView, ElasticOvershootReturnsOnRelease) {
    ScrollScene s;
    s.view->movementType = ScrollRect::MovementType::Elastic;
    EventSystem::PointerDown({500, 400});
    EventSystem::PointerMove({520, 400});
    EventSystem::PointerMove({920, 400});
    // The full 400 from the start of the drag is followed, past the limit of 200; the release
    // snaps back without a frame step.
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, 400);
    EventSystem::PointerUp({920, 400});
    EXPECT_FLOAT_EQ(s.content->LocalPosition().x, 200);
}
