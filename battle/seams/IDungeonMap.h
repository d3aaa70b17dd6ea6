#pragma once
// What the battle calls on the dungeon board. The board derives from it and
// stores itself in BattleRoot::mapComp when it initialises; with no board set
// the battle skips these calls.
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"

class IDungeonMap : public engine::Component {
public:
    // Clears the role pick and the reachability marks.
    virtual void PutOutWalkableCells() = 0;
    // Ends the piece's walk towards the monster it fights.
    virtual void EndMoveToAround() = 0;
    // Applies a dungeon battle's result to the board (the player left the result panel).
    virtual void OnBattleEnd(BattleResult result) = 0;
};
