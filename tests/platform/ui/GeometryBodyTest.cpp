/*
 * Steps one body by hand and compares its velocity and position with worked sums for scaled
 * gravity, an impulse and a force that lasts one step.
 */
#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/geometry/Body2D.h"

using namespace engine;

TEST(Body2D, GravityScaleAndForcesMoveTheObject) {
    auto* o = Scene::Create("figure");
    auto* body = o->AddComponent<Body2D>();
    body->gravityScale = 2;
    body->AddForce({10, 0}, ForceMode2D::Impulse);
    Body2D::SetGravity({0, -10});
    FrameLoop::Step(GameTime::FixedDeltaTime());  // one fixed step
    float dt = GameTime::FixedDeltaTime();
    EXPECT_FLOAT_EQ(body->velocity.x, 10);
    EXPECT_FLOAT_EQ(body->velocity.y, -20 * dt);
    EXPECT_FLOAT_EQ(o->Position().x, 10 * dt);
    body->AddForce({0, 40});  // a force acts over one step only
    FrameLoop::Step(dt);
    // The upward 40 outweighs the scaled gravity of 20, so this step gains 20 * dt and brings the
    // vertical speed back to 0.
    EXPECT_FLOAT_EQ(body->velocity.y, -20 * dt + (40 - 20) * dt);
    EXPECT_EQ(body->PendingForce(), (Vec2{}));
}
