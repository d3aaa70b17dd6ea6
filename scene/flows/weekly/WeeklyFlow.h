#pragma once
// What the weekly panel's graphs do: main's "Weekly dungeon" opens the panel
// (its first showing starts it: the week is checked then), "Enter the board"
// checks the week again and enters the board, whose "Back" comes back here;
// "Back" returns to the main screen. The role tabs show a role in the role
// detail panel, its skill buttons are labelled with their skills' names, and
// a tapped skill button shows what the skill does.
class RoleDetailUI;

namespace WeeklyFlow {

// Shows the role, labels its skill buttons and clears the skill text.
void ShowRole(RoleDetailUI* detail, int playerId);
// Wires the flows on the scene's objects; false when a screen is missing.
bool InstallFromScene();

}  // namespace WeeklyFlow
