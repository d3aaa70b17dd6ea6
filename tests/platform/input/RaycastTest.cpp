/*
 * Checks which UI object lies under a point and which objects then receive the pointer events.
 * Most tests share a canvas with a large image and a smaller one above it, each carrying a Probe
 * that writes its events to a common log; a test sends pointer input, then takes the log and
 * compares names and order. The last test leaves the canvas aside and follows two fingers through
 * the touch list from frame to frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Text.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

// Static because the probes are created by the scene and have no link to the fixture; probes and
// tests reach the same list through this function.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records every pointer event it gets as "<object>.<event>".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
public:
    void Put(const char* what) { Log().push_back(Owner()->Name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Put("down"); }
    void OnPointerUp(PointerEventData&) override { Put("up"); }
    void OnPointerClick(PointerEventData&) override { Put("click"); }
    void OnPointerEnter(PointerEventData&) override { Put("enter"); }
    void OnPointerExit(PointerEventData&) override { Put("exit"); }
};

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so entries from the previous one must go first.
        Log().clear();
        canvas = MakeCanvas();
        back = MakeImage(canvas, "back", {}, {600, 600})->Owner();
        // Created after back under the same parent, so it is drawn above it.
        front = MakeImage(canvas, "front", {100, 0}, {200, 200})->Owner();
        back->AddComponent<Probe>();
        front->AddComponent<Probe>();
    }
    // Returns the events since the last call and empties the log, so each expectation covers just
    // the gestures before it.
    std::vector<std::string> Take() {
        auto l = Log();
        Log().clear();
        return l;
    }
    SceneObject *canvas, *back, *front;
    // Around a canvas centre of (500, 400), back spans 200 to 800 across and front 500 to 700. So
    // x = 600 lies in both and x = 300 in back alone, while the point (10, 10) used below is
    // outside both.
    const Vec2 overBoth{600, 400}, overBack{300, 400};
};

}  // namespace

TEST_F(RaycastTest, TopmostTargetWins) {
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), front);
    EXPECT_EQ(EventSystem::RaycastTop(overBack), back);
    EXPECT_EQ(EventSystem::RaycastTop({10, 10}), nullptr);
    // The query for all hits also returns the covered image, not just the top one.
    EXPECT_EQ(EventSystem::RaycastAll(overBoth).size(), 2u);
    // A canvas of higher order lies above whatever the first one holds.
    auto* top = MakeCanvas("Top", 5);
    auto* over = MakeImage(top, "over", {}, {50, 50})->Owner();
    (void)over;
    // This point is inside back as well; the canvas order of 5 decides.
    EXPECT_EQ(EventSystem::RaycastTop({500, 400}), over);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(overBack));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(RaycastTest, InactiveHiddenAndNonTargetsAreSkipped) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*hide)(SceneObject*);
    };
    const Case cases[] = {
        {"inactive", [](SceneObject* o) { o->SetActive(false); }},
        {"not a target", [](SceneObject* o) { o->GetComponent<Image>()->raycastTarget = false; }},
        {"disabled", [](SceneObject* o) { o->GetComponent<Image>()->SetEnabled(false); }},
        {"scaled to nothing", [](SceneObject* o) { o->SetLocalScale({0, 0, 0}); }},
        {"group blocks nothing", [](SceneObject* o) { o->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made last and placed over front, so it would be the top hit if the way of hiding it had
        // no effect.
        auto* o = MakeImage(canvas, c.name, {100, 0}, {100, 100})->Owner();
        c.hide(o);
        EXPECT_EQ(EventSystem::RaycastTop(overBoth), front);
        Scene::Destroy(o);
        // Destroy is deferred and no frame runs in this loop, so the flush removes the object
        // before the next case.
        Scene::FlushDestroyed();
    }
    // A clear image still catches taps.
    front->GetComponent<Image>()->color.a = 0;
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), front);
    // A text is no target unless asked.
    auto* label = MakeRect(canvas, "label", {100, 0}, {100, 100})->AddComponent<Text>();
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), front);
    label->raycastTarget = true;
    // The label was added last, so it wins as soon as it counts as a target.
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), label->Owner());
}

TEST_F(RaycastTest, PressClickEnterAndExit) {
    EventSystem::PointerMove(overBack);
    EventSystem::PointerMove(overBoth);
    EventSystem::PointerDown(overBoth);
    EventSystem::PointerUp(overBoth);
    // Moving on to front exits the old object before entering the new one, and the click comes
    // after the up.
    EXPECT_EQ(Take(), (std::vector<std::string>{"back.enter", "back.exit", "front.enter", "front.down", "front.up",
                                                "front.click"}));
    // Released over something else: up, but no click.
    EventSystem::PointerDown(overBoth);
    EventSystem::PointerUp(overBack);
    // The release first moves the pointer, hence exit and enter, and then the up goes to the
    // pressed object even though back is now under the pointer.
    EXPECT_EQ(Take(), (std::vector<std::string>{"front.down", "front.exit", "back.enter", "front.up"}));
}

TEST_F(RaycastTest, EventsGoToTheNearestHandlerAbove) {
    auto* icon = MakeImage(front, "icon", {}, {20, 20})->Owner();  // no handler of its own
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), icon);
    EventSystem::Tap(overBoth);
    // The icon is what the ray hits, but front, its parent, gets the events, enter included.
    EXPECT_EQ(Take(), (std::vector<std::string>{"front.enter", "front.down", "front.up", "front.click"}));
}

TEST_F(RaycastTest, BlockerSwallowsEveryTapWhileOn) {
    auto* blockObj = Scene::Create("block", canvas);
    blockObj->AddComponent<UiRect>()->size = {1, 1};  // its rectangle does not matter
    auto* blocker = blockObj->AddComponent<ScreenBlocker>();
    // First sibling would put it below back and front by the usual order, and the rectangle is a
    // single unit wide; it must still win at every point.
    blockObj->SetAsFirstSibling();  // nor where it sits
    for (Vec2 p : {overBoth, overBack, Vec2{10, 10}}) EXPECT_EQ(EventSystem::RaycastTop(p), blockObj);
    EventSystem::Tap(overBoth);
    // The blocker has no probe, nor has the canvas above it, so an empty log means that neither
    // image was reached.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(EventSystem::IsPointerOverUI({10, 10}));
    blocker->raycastTarget = false;
    EventSystem::Tap(overBoth);
    // The enter shows up here because the blocked tap before did not count as entering front.
    EXPECT_EQ(Take(), (std::vector<std::string>{"front.enter", "front.down", "front.up", "front.click"}));
    // Hidden by a zero scale (kept running), it catches nothing either.
    blocker->raycastTarget = true;
    blockObj->SetLocalScale({0, 0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(overBoth), front);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST(Touches, PhasesFollowTheFrames) {
    // Input sent after a Step belongs to that frame. Phases hold until the next Step, so each
    // group below sends input first and reads it before stepping on.
    FrameLoop::Step(0.016f);
    EventSystem::PointerDown({10, 10}, 0);
    EventSystem::PointerDown({50, 50}, 1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // finger 0 drives pointer button 0
    FrameLoop::Step(0.016f);
    EventSystem::PointerMove({60, 50}, 1);
    // Finger 0 sent nothing in this frame: it is still down, but no longer Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The movement within this frame: 60 - 50 across, nothing up or down.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{10, 0}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    FrameLoop::Step(0.016f);
    EventSystem::PointerUp({10, 10}, 0);
    // A lifted finger stays in the list as Ended for the rest of its frame, so that code polling
    // once a frame can see it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The mouse position follows finger 0, not finger 1, which moved last.
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 10}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    FrameLoop::Step(0.016f);
    ASSERT_EQ(Input::TouchCount(), 1);  // the lifted finger has left the list
    // GetTouch takes a place in the list, not a finger id: with finger 0 gone, finger 1 has moved
    // up to index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{60, 50}));
}
