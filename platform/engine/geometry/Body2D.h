#pragma once
// A 2D physics body: gravity, forces and velocity move its object in the fixed
// step. Enough for a flying hit figure; there are no collisions.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

enum class ForceMode2D { Force, Impulse };

class Body2D : public Component {
public:
    Vec2 velocity{};
    float gravityScale = 1;
    float mass = 1;
    float drag = 0;  // velocity lost per second, as a fraction
    bool simulated = true;

    // A force acts over the next fixed step; an impulse changes the velocity now.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    Vec2 PendingForce() const { return _force; }

    // World gravity in units per second squared (default (0, -9.81)).
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    static void Reset();

protected:
    void FixedUpdate(float dt) override;

private:
    Vec2 _force{};
};

}  // namespace engine
