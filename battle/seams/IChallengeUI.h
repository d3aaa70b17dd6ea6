#pragma once
// The challenge screen as the battle refreshes it at the end of a challenge
// battle and when one is quit. The screen derives from it; BattleRoot::challengeUI
// is set in the scene, and the battle skips the call while it is empty.
#include "platform/engine/SceneObject.h"

class IChallengeUI : public engine::Component {
public:
    // Refreshes the screen from the stash.
    virtual void Reset() = 0;
};
