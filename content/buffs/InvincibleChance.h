#pragma once
// Random invincibility: while the buff lasts, each counted round makes the
// player invincible for that round with a chance, and a lucky round ends violence.
#include "content/buffs/BuffEffect.h"
#include "content/buffs/EventToken.h"

namespace Buffs {

class buff10032 : public BuffEffect {
public:
    void OnCreate(Buff&) override { Join(); }
    void OnClone(const BuffRecord&) override { Join(); }
    void OnRemove(Buff& buff) override;

private:
    void Join();
    void OnRoundInc();

    float _prob = 0.2f;
    EventToken _token;
};

}  // namespace Buffs
