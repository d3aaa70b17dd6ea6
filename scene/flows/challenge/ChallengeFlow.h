#pragma once
// What the challenge screen's graphs do:
// - main's "Challenge ladder" shows the screen (main hides), "Back" returns;
// - "Climb" sets the battle up (ChallengeUI::InitBattle); a climb in progress
//   raises "进入战斗" on the screen's graph machine, which hides the screen
//   and starts the prepared battle; a new climb's battle-start confirm starts
//   it through the battle flow, and the screen hides as it does;
// - "Rune stones" shows the collection, whose box button opens a rune box.
// Leaving the battle (quit, or the result's "Continue") comes back here.
namespace ChallengeFlow {

// Installs the flows on the challenge screen of the scene; false (and a line
// logged) when the scene lacks the screen or the main screen.
bool InstallFromScene();

}  // namespace ChallengeFlow
