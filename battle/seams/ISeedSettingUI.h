#pragma once
// The weekly dungeon panel as the battle refreshes it at the end of every
// dungeon battle. The panel derives from it; BattleRoot::seedSettingUI is set
// in the scene, and the battle skips the call while it is empty.
#include "platform/engine/SceneObject.h"

class ISeedSettingUI : public engine::Component {
public:
    // Refreshes the panel from the run's weekly controller.
    virtual void Reset() = 0;
};
