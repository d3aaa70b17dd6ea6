#pragma once
// What the talent screen's graphs do: the main screen's talents button opens
// the screen on the role shown last (the first role with stars at first), a
// role tab switches the constellation, and the back button returns to the main
// screen. Opening or switching chooses the role, removes the light effects and
// builds the stars, which draws the role's stored path again.
#include "platform/engine/SceneObject.h"
#include "screens/talent/TalentDrawUI.h"

namespace TalentFlow {

// Wires the buttons of the two screens; the handlers end with the buttons.
void InstallTalentFlow(engine::SceneObject* mainScreen, TalentDrawUI* talents);
// Shows the role's constellation on the talent screen and names it in the title.
void ShowRole(TalentDrawUI* talents, int playerId);
// Finds both screens in the scene; false (and a line logged) when one is missing.
bool InstallFromScene();

}  // namespace TalentFlow
