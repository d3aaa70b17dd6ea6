#include "foundation/context/GameContext.h"

#include "platform/engine/World.h"

namespace {
const bool registered = (engine::World::OnReset([] { GameContext::Reset(); }), true);
}

void GameContext::Reset() {
    inst = nullptr;
    next = -1;
    ramSeed = 0;
    seed = -1;
}
