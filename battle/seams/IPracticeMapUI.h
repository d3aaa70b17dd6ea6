#pragma once
// The practice map screen as the battle refreshes it at the end of a practice
// battle. The screen derives from it; BattleRoot::practiceMapUI is set in the
// scene, and the battle skips the call while it is empty.
#include "platform/engine/SceneObject.h"

class IPracticeMapUI : public engine::Component {
public:
    // Shows, refreshes and picks the level point of focusId (force is passed to
    // the pick); an identifier without a point does nothing.
    virtual void Reset(int focusId, bool force) = 0;
};
