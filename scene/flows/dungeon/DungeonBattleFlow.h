#pragma once
// What the board's battle graphs do:
// - the battle dialog opens only when the run's bag fits the week's rated card
//   count (BattleEnter::CheckCardNum); otherwise a notice says by how much it
//   is over, and the bag's discard must come first;
// - the dialog's start button, for a dungeon battle, walks the role next to its
//   monster (snapped there once the battle starts) and hides the board under
//   the battle screen;
// - coming back to the board plays the map's music again (a role the battle
//   left without stamina dies as the board shows).
#include <string>

#include "platform/engine/SceneObject.h"

class DungeonMap;

namespace DungeonBattleFlow {

// On the board's screen: coming back to it after a dungeon battle plays the
// map's music again.
class BoardReturn : public engine::Component {
public:
    engine::Handle<DungeonMap> board;

protected:
    void OnEnable() override;
};

// The battle dialog's graph: refuses a bag over the rated count, else opens the dialog.
void OpenBattleDialog(const std::string& line1, const std::string& line2, const std::string& line3);
// The start button's part for a dungeon battle.
void OnBattleAccepted(DungeonMap* map);
// Wires the flows on the scene's objects; false when the board or the battle is missing.
bool InstallFromScene(DungeonMap* map);

}  // namespace DungeonBattleFlow
