// The map view through real touches on the simulated clock: pinch zoom, the
// hand-over between pan and pinch, the pan clamp, and the zoom and pan kept
// with the run. The view: 800 x 600 in the middle of a 1000 x 800 screen
// (centre (500, 400)), a board 2000 x 1500 centred in it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "foundation/FoundationTestUtil.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/ui/UiTestScene.h"
#include "support/TestWorld.h"

using engine::EventSystem;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDt = 1.0f / 60;

// One frame whose input step runs `input`.
void Frame(std::function<void()> input = {}) {
    if (input) engine::FrameLoop::PostInput(std::move(input));
    engine::FrameLoop::Step(kDt);
}

class MapView : public ftest::OnEmptyTables {
protected:
    void SetUp() override {
        OnEmptyTables::SetUp();
        LocalData::Load();
        LocalData::cache->map = std::make_shared<CacheSave::MapCache>();
    }

    // Builds the view and lets it start and measure its lower limit.
    void Open(Vec2 boardSize = {2000, 1500}, Vec3 scenePos = {}) {
        auto* canvas = uitest::MakeCanvas();
        auto* obj = uitest::MakeRect(canvas, "map", {}, {800, 600});
        view = obj->AddComponent<ScaleScrollRect>();
        auto* viewport = uitest::MakeImage(obj, "viewport", {}, {800, 600});
        auto* board = uitest::MakeImage(viewport->Owner(), "content", {}, boardSize);
        content = board->Owner();
        content->SetLocalPosition(scenePos);
        view->viewport = viewport->Owner()->GetComponent<engine::UiRect>();
        view->content = content->GetComponent<engine::UiRect>();
        view->movementType = engine::ScrollRect::MovementType::Clamped;
        for (int i = 0; i < 8; ++i) Frame();  // past the 0.1 s measurement
    }
    void Close() {
        for (auto* root : engine::Scene::Roots()) engine::Scene::Destroy(root);
        Frame();
    }

    // Both fingers move in one frame.
    void MoveBoth(Vec2 a, Vec2 b) {
        Frame([=] {
            EventSystem::PointerMove(a, 0);
            EventSystem::PointerMove(b, 1);
        });
    }

    ScaleScrollRect* view = nullptr;
    engine::SceneObject* content = nullptr;
};

}  // namespace

TEST_F(MapView, PinchZoomsAroundItsCentreWithinTheLimits) {
    Open();
    EXPECT_FLOAT_EQ(view->minScale, 0.4f);  // min(600 / 1500, 800 / 2000)

    // Fingers 80 apart around (600, 400); the landing frame only measures.
    Frame([] { EventSystem::PointerDown({560, 400}, 0); });
    Frame([] { EventSystem::PointerDown({640, 400}, 1); });
    EXPECT_FLOAT_EQ(view->GetScale(), 1);

    // 90 pixels more distance: + 90 / (2000 x 0.9). The point under the centre
    // (100 board units right of the middle) holds: 100 - 100 / 1.05 of a shift.
    MoveBoth({515, 400}, {685, 400});
    EXPECT_FLOAT_EQ(view->GetScale(), 1.05f);
    EXPECT_EQ(content->LocalScale(), (Vec3{1.05f, 1.05f, 0}));
    EXPECT_NEAR(content->LocalPosition().x, -(100 - 100 / 1.05f), 1e-3f);
    EXPECT_NEAR(content->LocalPosition().y, 0, 1e-4f);
    EXPECT_EQ(LocalData::cache->map->scale, content->LocalScale());  // every step is stored
    EXPECT_EQ(LocalData::cache->map->pos, content->LocalPosition());

    // One finger moving alone zooms nothing, and its change is dropped.
    Frame([] { EventSystem::PointerMove({775, 400}, 1); });
    EXPECT_FLOAT_EQ(view->GetScale(), 1.05f);
    // The distance is the sum of both axes: 30 across and 60 up make 90.
    MoveBoth({485, 400}, {775, 460});
    EXPECT_FLOAT_EQ(view->GetScale(), 1.1f);

    // Spreading on stops at the upper limit; pinching in stops at the lower.
    for (int i = 1; i <= 16; ++i) MoveBoth({485.0f - 60 * i, 400}, {775.0f + 60 * i, 460});
    EXPECT_FLOAT_EQ(view->GetScale(), 2);
    EXPECT_LE(std::fabs(content->LocalPosition().x), 600);
    EXPECT_LE(std::fabs(content->LocalPosition().y), 450);
    view->SetScale(0.45f);
    MoveBoth({-415, 400}, {1675, 460});  // 120 closer: 0.45 - 0.067
    EXPECT_FLOAT_EQ(view->GetScale(), 0.4f);

    // A zoom set from outside is not limited; the next step clamps from there.
    view->SetScale(3);
    EXPECT_EQ(content->LocalScale(), (Vec3{3, 3, 3}));
    MoveBoth({-355, 400}, {1615, 460});
    EXPECT_FLOAT_EQ(view->GetScale(), 2);
}

TEST(MapViewGeometry, BetweenPointIsAlongTheLineAndTheStartForOnePoint) {
    Vec3 mid = ScaleScrollRect::GetBetweenPoint({10, 20, 0}, {40, 60, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 25);
    EXPECT_FLOAT_EQ(mid.y, 40);
    EXPECT_EQ(ScaleScrollRect::GetBetweenPoint({3, 4, 0}, {3, 4, 0}, 0.5f), (Vec3{3, 4, 0}));
}

TEST_F(MapView, ZoomStepsClampThePanToTheBoardsOverhang) {
    struct Case {
        Vec2 board;
        Vec3 pos;
        Vec2 centre;
        Vec3 want;
    };
    const Case cases[] = {
        // Overhang 600 x 450: the shift of (47.1, 6.7) passes it across only.
        {{2000, 1500}, {590, 440, 0}, {100, 700}, {600, 446.667f, 0}},
        {{2000, 1500}, {-590, -440, 0}, {900, 100}, {-600, -446.667f, 0}},
        // No wider (taller) than the viewport: that axis goes to 0.
        {{600, 1500}, {50, 20, 0}, {600, 400}, {0, 20.952f, 0}},
        {{2000, 500}, {10, 30, 0}, {500, 400}, {10.476f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board.x << " x " << c.board.y);
        Open(c.board);
        view->SetScale(1);
        content->SetLocalPosition(c.pos);
        view->DoScale(1.05f, c.centre);
        Vec3 p = content->LocalPosition();
        EXPECT_NEAR(p.x, c.want.x, 1e-2f);
        EXPECT_NEAR(p.y, c.want.y, 1e-2f);
        Close();
    }
}

TEST_F(MapView, PinchHoldsThePanAndTheLastFingerTakesItOverWithoutAJump) {
    Open();
    Frame([] { EventSystem::PointerDown({500, 400}, 0); });
    Frame([] { EventSystem::PointerMove({450, 400}, 0); });  // the drag begins here
    Frame([] { EventSystem::PointerMove({400, 400}, 0); });
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -50);

    // A second finger holds the pan.
    Frame([] { EventSystem::PointerDown({700, 400}, 1); });
    Frame([] { EventSystem::PointerMove({350, 400}, 0); });
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -50);
    EXPECT_FLOAT_EQ(view->GetScale(), 1);

    // Lifted, the first finger pans on from where it is now.
    Frame([] { EventSystem::PointerUp({700, 400}, 1); });
    Frame([] { EventSystem::PointerMove({340, 400}, 0); });
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -50);
    Frame([] { EventSystem::PointerMove({300, 400}, 0); });
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -90);

    // The drag's end stores the pan.
    Frame([] { EventSystem::PointerUp({300, 400}, 0); });
    EXPECT_EQ(LocalData::cache->map->pos, (Vec3{-90, 0, 0}));
    EXPECT_NE(engine::Settings::GetString("Cache").find("-90"), std::string::npos);
}

TEST_F(MapView, TheStoredZoomAndPanComeBackWhenTheBoardReopens) {
    Open();
    Frame([] { EventSystem::PointerDown({560, 400}, 0); });
    Frame([] { EventSystem::PointerDown({640, 400}, 1); });
    MoveBoth({515, 400}, {685, 400});
    Frame([] {
        EventSystem::PointerUp({515, 400}, 0);
        EventSystem::PointerUp({685, 400}, 1);
    });
    Vec3 scale = content->LocalScale(), pos = content->LocalPosition();
    ASSERT_EQ(scale, (Vec3{1.05f, 1.05f, 0}));

    // The next process reads the run back from the store.
    Close();
    LocalData::Reset();
    engine::Settings::Reset();
    LocalData::Load();
    Open({2000, 1500}, {30, 20, 0});
    EXPECT_EQ(content->LocalScale(), scale);  // z stays 0 as stored
    EXPECT_EQ(content->LocalPosition(), pos);
    EXPECT_FLOAT_EQ(view->GetScale(), 1.05f);

    // A cleared board shows unzoomed at the origin; nothing is stored by it.
    view->Recovery();
    EXPECT_EQ(content->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(content->LocalPosition(), (Vec3{}));
    EXPECT_EQ(LocalData::cache->map->scale, scale);
}

TEST_F(MapView, WithoutABoardStateTheViewStartsUnzoomedAndStoresNothing) {
    LocalData::cache->map = nullptr;
    Open({2000, 1500}, {30, 20, 0});
    EXPECT_EQ(content->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(content->LocalPosition(), (Vec3{30, 20, 0}));  // as the scene had it

    // Zoom steps and drag ends still work; the run is not written.
    Frame([] { EventSystem::PointerDown({560, 400}, 0); });
    Frame([] { EventSystem::PointerDown({640, 400}, 1); });
    MoveBoth({515, 400}, {685, 400});
    EXPECT_FLOAT_EQ(view->GetScale(), 1.05f);
    Frame([] {
        EventSystem::PointerUp({515, 400}, 0);
        EventSystem::PointerUp({685, 400}, 1);
    });
    EXPECT_FALSE(LocalData::cache->map);
    EXPECT_FALSE(engine::Settings::HasKey("Cache"));
}

TEST_F(MapView, AZoomThatIsNotANumberIsSkippedAndNeverStored) {
    Open();
    view->scaleSpeed = 0;  // every request divides by zero
    Frame([] { EventSystem::PointerDown({560, 400}, 0); });
    Frame([] { EventSystem::PointerDown({640, 400}, 1); });
    MoveBoth({515, 400}, {685, 400});
    MoveBoth({560, 400}, {640, 400});
    EXPECT_EQ(content->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(LocalData::cache->map->scale, (Vec3{1, 1, 1}));
    EXPECT_FALSE(engine::Settings::HasKey("Cache"));

    // A damaged store with such a zoom opens unzoomed, with an error.
    LocalData::cache->map->scale = {NAN, NAN, 1};
    Close();
    testsupport::LogCapture log;
    Open();
    EXPECT_EQ(content->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(log.HasError("map view"));
}

TEST_F(MapView, ContentAtMostHalfTheViewportSwitchesZoomOff) {
    Open({300, 200});
    EXPECT_GE(view->minScale, view->maxScale);
    Frame([] { EventSystem::PointerDown({560, 400}, 0); });
    Frame([] { EventSystem::PointerDown({640, 400}, 1); });
    MoveBoth({515, 400}, {685, 400});
    EXPECT_FLOAT_EQ(view->GetScale(), 1);
}
