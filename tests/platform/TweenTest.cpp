/*
 * Checks the easing curves, tweens built in code and the TweenAnim component that starts tweens by
 * identifier or by itself. Frames(n) advances n steps of 0.1 s, and the tests mostly use linear
 * easing, so the value expected after each frame is a plain fraction of the way. Delays, loops and
 * kills are then read from positions, scales and alphas, and from counters raised in the
 * callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"
#include "support/TestWorld.h"

using namespace engine;

using testsupport::Frames;

TEST(Ease, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // The values follow from the curve formulas: OutQuad is 1 - (1 - t)², so 0.1 gives 1 - 0.81 =
    // 0.19. The back curves leave the range 0 to 1, hence the negative InBack value.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},      {Ease::OutQuad, 0.1f, 0.19f},
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5) << static_cast<int>(c.ease);
    // Every curve starts at 0 and ends at 1, and the input is clamped.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The loop casts plain integers, so it relies on the enum values running without gaps from
        // 0 to InOutBounce; a curve placed after that one is not visited.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-6) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.5f), 1.0f);
    }
    // Out-back overshoots 1 in between.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

TEST(Tween, MovesOverItsDurationAndCompletesOnce) {
    SceneObject* o = Scene::Create("o");
    o->SetLocalPosition({0, 10, 0});
    int started = 0, completed = 0;
    // Relative makes 15 an offset from the current height: the end is 10 + 15 = 25, and half of
    // 0.2 s gives 17.5. The setters are chained after creation and still count, since no frame has
    // run yet.
    TweenRef t = Tweens::LocalMoveY(o, 15, 0.2f)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .OnStart([&] { ++started; })
                     .OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_NEAR(o->LocalPosition().y, 17.5f, 1e-5);
    EXPECT_EQ(started, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 25);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());  // killed on completion
    Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, DelayAndStartValueCapturedAfterIt) {
    SceneObject* o = Scene::Create("o");
    Tweens::Scale(o, 2, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
    Frames(1);
    o->SetLocalScale({0, 0, 0});  // changed during the delay: the tween starts from here
    Frames(2);
    // Two frames of delay, then one of the two tween frames: halfway from 0 to 2 is 1. A start
    // value other than the 0 set during the delay would give another midpoint.
    EXPECT_NEAR(o->LocalScale().x, 1, 1e-5);
    Frames(1);
    EXPECT_NEAR(o->LocalScale().x, 2, 1e-5);
}

TEST(Tween, YoyoLoopsForeverAndKillLeavesItWhereItIs) {
    SceneObject* o = Scene::Create("o");
    auto* g = o->AddComponent<Graphic>();
    // Loop count -1 means endless. One leg lasts four frames, so alpha falls to 0 at frame 4, is
    // back at 1 at frame 8 and stands at 0.5 on the way down at frame 10.
    Tweens::Fade(g, 0, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    std::vector<float> alphas;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        alphas.push_back(g->color.a);
    }
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5) << i;

    int completed = 0;
    Tweens::Scale(o, 3, 1).OnComplete([&] { ++completed; });
    // The fade acts on a component of the object and the scale on the object itself; killing by
    // object finds both.
    EXPECT_EQ(Tweens::Kill(o), 2);
    Frames(3);
    EXPECT_NEAR(g->color.a, 0.5f, 1e-5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
    // Killing with completion jumps to the end.
    Tweens::Scale(o, 3, 1).OnComplete([&] { ++completed; });
    // No frame runs between the kill and the checks: the end value and the completion callback
    // come from within Kill.
    Tweens::Kill(o, true);
    EXPECT_EQ(o->LocalScale().x, 3);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, YoyoWithACountEndsAtTheStart) {
    // Starts at a value the tween does not produce, so the final 0 must have come from the
    // callback.
    float v = -1;
    int done = 0;
    // Two loops are one leg up and one leg down: 5, 10, 5, 0 over four frames. Completion is
    // reported once, after the second leg.
    Tweens::Float(0, 10, 0.2f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    Frames(3);
    EXPECT_NEAR(v, 5, 1e-4);
    Frames(1);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(done, 1);
}

TEST(Tween, EndsSilentlyWithItsTarget) {
    SceneObject* o = Scene::Create("o");
    int completed = 0;
    Tweens::LocalMoveX(o, 5, 0.3f).OnComplete([&] { ++completed; });
    Frames(1);
    Scene::Destroy(o);
    // More than enough frames for the 0.3 s to run out, so a tween that outlived its target would
    // have completed here.
    Frames(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST(TweenAnim, RestartByIdentifierRunsFromTheStartWithItsDelay) {
    SceneObject* card = Scene::Create("card");
    auto* hurt = card->AddComponent<TweenAnim>();
    hurt->id = "hurt";
    hurt->kind = TweenAnim::Kind::LocalMove;
    hurt->to = {10, 0, 0};
    hurt->duration = 0.2f;
    hurt->delay = 0.1f;
    hurt->ease = Ease::Linear;
    hurt->autoPlay = false;
    // A second animation on the same object, never named in a Restart, shows that restarting by
    // identifier leaves the others alone.
    auto* equip = card->AddComponent<TweenAnim>();
    equip->id = "equip";
    equip->kind = TweenAnim::Kind::Scale;
    equip->to = {2, 2, 2};
    equip->autoPlay = false;
    int completions = 0;
    hurt->onComplete.Add([&] { ++completions; });

    Frames(1);
    EXPECT_EQ(card->LocalPosition().x, 0);  // no auto play
    EXPECT_EQ(TweenAnim::Find(card, "hurt"), hurt);
    EXPECT_EQ(TweenAnim::Find(card, "none"), nullptr);

    // The result is the number of animations restarted.
    EXPECT_EQ(TweenAnim::Restart(card, "hurt"), 1);
    Frames(1);  // the delay
    EXPECT_EQ(card->LocalPosition().x, 0);
    Frames(1);
    EXPECT_NEAR(card->LocalPosition().x, 5, 1e-5);
    // Restarted mid-way: back at the start at once, delay again.
    TweenAnim::Restart(card, "hurt");
    EXPECT_EQ(card->LocalPosition().x, 0);
    Frames(1);
    EXPECT_EQ(card->LocalPosition().x, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(card->LocalPosition().x, 10);
    // The run cut short by the second Restart does not count as a completion.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(equip->Tween().IsActive(), false);

    // Kill every tween of the object, then restart one by identifier.
    TweenAnim::Restart(card, "hurt");
    // One frame of delay and half of the move. The card stood at 10 before this restart, so
    // reaching 5 below means that the run began at the original 0 and not where the card was.
    Frames(2);
    Tweens::Kill(card);
    Frames(2);
    EXPECT_NEAR(card->LocalPosition().x, 5, 1e-5);
    EXPECT_EQ(completions, 1);
    TweenAnim::Restart(card, "hurt");
    // A killed tween can be restarted: 0.1 s of delay plus 0.2 s of movement makes three frames.
    Frames(3);
    EXPECT_FLOAT_EQ(card->LocalPosition().x, 10);
    EXPECT_EQ(completions, 2);
    // Counts equip too, although it has not played before.
    EXPECT_EQ(TweenAnim::RestartAll(card), 2);
}

TEST(TweenAnim, AutoPlaysAtTheStartStep) {
    SceneObject* o = Scene::Create("o");
    auto* group = o->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // The fields can be filled in after AddComponent because playing begins in the next frame's
    // start step, not when the component is added.
    auto* fade = o->AddComponent<TweenAnim>();
    fade->kind = TweenAnim::Kind::GroupFade;
    fade->toFloat = 1;
    fade->duration = 0.2f;
    fade->ease = Ease::Linear;
    Frames(1);  // started in this frame: counts from the next
    EXPECT_EQ(group->alpha, 0);
    Frames(1);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
}
