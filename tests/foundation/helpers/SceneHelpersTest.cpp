// The progress beat, easing and the small scene components.
#include <gtest/gtest.h>

#include "foundation/helpers/EaseFunc.h"
#include "foundation/helpers/G.h"
#include "foundation/helpers/SceneComponents.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"

namespace {

struct BeatRun {
    std::vector<float> values;
    int ends = 0;
};

// Runs one beat on a new object and records what it reports. The callbacks refer to the local run,
// so frames must be high enough for the beat to finish before this returns.
BeatRun RunBeat(float dur, int frames) {
    BeatRun run;
    auto* obj = engine::Scene::Create("beat");
    G::FrameBeat(obj, dur, [&](float v) { run.values.push_back(v); }, [&] { ++run.ends; });
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(0.0167f);
    return run;
}

TEST(FrameBeat, StepsOfOneHundredthUntilTheEnd) {
    // A frame advances the beat by 0.01 divided by dur, whatever the frame time. With 0.5 that is
    // 0.02, so the first eased value is 1 - 0.98 * 0.98 = 0.0396 and the fiftieth reaches 1.
    auto half = RunBeat(0.5f, 80);
    ASSERT_EQ(half.values.size(), 50u);
    EXPECT_NEAR(half.values.back(), 1.0f, 1e-6);
    EXPECT_NEAR(half.values[0], 0.0396f, 1e-6);
    EXPECT_EQ(half.ends, 1);

    auto four = RunBeat(0.4f, 80);
    // The step is 0.01 / 0.4 = 0.025, yet there are 41 values, not 40. The last one is taken at
    // 1.025, past the end and not clamped: 1 - 0.025 * 0.025 = 0.999375. Code using the beat
    // cannot count on a final value of exactly 1.
    ASSERT_EQ(four.values.size(), 41u);
    EXPECT_LT(four.values.back(), 1.0f);
    EXPECT_NEAR(four.values.back(), 0.999375f, 1e-6);
    EXPECT_EQ(four.ends, 1);
}

TEST(FrameBeat, StopsWithItsOwner) {
    BeatRun run;
    auto* obj = engine::Scene::Create("beat");
    G::FrameBeat(obj, 1.0f, [&](float v) { run.values.push_back(v); }, [&] { ++run.ends; });
    for (int i = 0; i < 5; ++i) engine::FrameLoop::Step(0.0167f);
    obj->SetActive(false);
    // A beat of one second needs about 100 frames, so 200 would finish it if it were still
    // running. Switching the owner off stops the values and also means the end callback is not
    // called.
    for (int i = 0; i < 200; ++i) engine::FrameLoop::Step(0.0167f);
    EXPECT_EQ(run.values.size(), 5u);
    EXPECT_EQ(run.ends, 0);
}

TEST(EaseFunc, Curves) {
    EXPECT_FLOAT_EQ(EaseFunc::OutQuad(0), 0);
    EXPECT_FLOAT_EQ(EaseFunc::OutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseFunc::OutQuad(1), 1);
    // Next to zero EXPECT_FLOAT_EQ allows almost no rounding error, so this point uses an absolute
    // tolerance.
    EXPECT_NEAR(EaseFunc::OutBack(0), 0, 1e-6);
    EXPECT_FLOAT_EQ(EaseFunc::OutBack(1), 1);
    EXPECT_GT(EaseFunc::OutBack(0.7f), 1.0f);  // overshoots in between
}

TEST(SceneObjectHelp, UIActiveHidesByScale) {
    auto* o = engine::Scene::Create("ui");
    o->SetActive(false);
    // Hiding switches the inactive object on and sets its scale to zero, so GetUIActive reflects
    // the scale and not the active flag.
    SceneObjectHelp::SetUIActive(o, false);
    EXPECT_TRUE(o->ActiveSelf());  // a hidden element keeps running
    EXPECT_EQ(o->LocalScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(SceneObjectHelp::GetUIActive(o));
    SceneObjectHelp::SetUIActive(o, true);
    EXPECT_TRUE(SceneObjectHelp::GetUIActive(o));

    SceneObjectHelp::SetLocalPosition(o, 1, 2, 3);
    SceneObjectHelp::SetLocalPositionY(o, 9);
    EXPECT_EQ(o->LocalPosition(), (engine::Vec3{1, 9, 3}));
    SceneObjectHelp::SetScale(o, 2);
    SceneObjectHelp::SetScaleZ(o, 5);
    EXPECT_EQ(o->LocalScale(), (engine::Vec3{2, 2, 5}));
    auto* child = engine::Scene::Create("c", o);
    EXPECT_EQ(SceneObjectHelp::GetPath(child), "ui/c");
    // The reference notices when the object is gone; the plain child pointer does not and must not
    // be used after the step below.
    engine::ObjectRef ref(child);
    SceneObjectHelp::DestroyChildren(o);
    EXPECT_FALSE(SceneObjectHelp::IsNull(ref));  // gone at the end of the frame
    engine::FrameLoop::Step(0.0167f);
    EXPECT_TRUE(SceneObjectHelp::IsNull(ref));
}

TEST(SceneObjectHelp, GroupFade) {
    auto* o = engine::Scene::Create("panel");
    // The panel starts without a CanvasGroup, so the helper has to add one. Forty frames come to
    // about 0.67 seconds, longer than the fade of 0.5.
    SceneObjectHelp::newCanvasGroupFadeAnim(o, 0, 0.5f);
    for (int i = 0; i < 40; ++i) engine::FrameLoop::Step(0.0167f);
    ASSERT_TRUE(o->GetComponent<engine::CanvasGroup>());
    EXPECT_FLOAT_EQ(o->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST(ScaleToDestroy, ShrinksThenGoes) {
    auto* o = engine::Scene::Create("pop");
    o->AddComponent<ScaleToDestroy>()->dur = 0.5f;
    engine::ObjectRef ref(o);
    engine::FrameLoop::Step(0.25f);  // starts
    engine::FrameLoop::Step(0.25f);  // t = 0.5
    // Halfway through, the scale is 0.75 and not 0.5, so the curve is not linear: it matches 1 -
    // 0.5 * 0.5.
    EXPECT_NEAR(o->LocalScale().x, 0.75f, 1e-5);
    engine::FrameLoop::Step(0.25f);
    engine::FrameLoop::Step(0.25f);
    EXPECT_TRUE(ref.IsNull());
}

TEST(QvBtnEffect, PressedLook) {
    auto* btn = engine::Scene::Create("btn");
    auto* normal = engine::Scene::Create("normal_obj", btn);
    auto* press = engine::Scene::Create("press_obj", btn);
    // The component is handed no references; the two looks are children of the button that exist
    // before its first frame, so keep their names and that order.
    auto* fx = btn->AddComponent<QvBtnEffect>();
    engine::FrameLoop::Step(0.0167f);
    fx->OnPointerDown();
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(press->ActiveSelf());
    fx->OnPointerExit();
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(press->ActiveSelf());
    // Leaving the button shows the normal look but does not forget the press, so coming back shows
    // the pressed look again. Only the release ends it.
    fx->OnPointerEnter();
    EXPECT_TRUE(press->ActiveSelf());
    fx->OnPointerUp();
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(press->ActiveSelf());
    fx->OnPointerEnter();  // not pressed: nothing
    EXPECT_FALSE(press->ActiveSelf());
}

}  // namespace
