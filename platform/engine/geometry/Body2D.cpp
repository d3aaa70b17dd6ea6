/*
 * Integrates a body once per fixed step: gravity and gathered forces change the velocity, drag
 * reduces it, and the resulting velocity moves the owner. Gravity is shared by all bodies and
 * returns to its default on a World reset.
 */
#include "platform/engine/geometry/Body2D.h"

#include "platform/engine/World.h"

namespace engine {
namespace {
constexpr Vec2 kDefaultGravity{0, -9.81f};
Vec2 g_gravity = kDefaultGravity;
const bool registered = (World::OnReset([] { Body2D::Reset(); }), true);
}  // namespace

Vec2 Body2D::Gravity() { return g_gravity; }
void Body2D::SetGravity(Vec2 g) { g_gravity = g; }
void Body2D::Reset() { g_gravity = kDefaultGravity; }

void Body2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) {
        if (mass > 0) velocity = velocity + force * (1.0f / mass);
    } else {
        _force = _force + force;
    }
}

void Body2D::FixedUpdate(float dt) {
    if (!simulated) {
        // Forces added while simulation is off are discarded, not saved up for later.
        _force = {};
        return;
    }
    Vec2 accel = g_gravity * gravityScale;
    if (mass > 0) accel = accel + _force * (1.0f / mass);
    // A force lasts one step, so a lasting push must be added again before each step.
    _force = {};
    velocity = velocity + accel * dt;
    if (drag > 0) {
        float keep = 1.0f - drag * dt;
        // Drag 0.5 with a step of 0.02 keeps 0.99 of the velocity. The floor at 0 stops a large
        // drag from reversing the motion.
        velocity = velocity * (keep > 0 ? keep : 0);
    }
    Vec3 p = Owner()->Position();
    Owner()->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
}

}  // namespace engine
