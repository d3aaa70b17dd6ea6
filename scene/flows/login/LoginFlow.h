#pragma once
// What the logo screen's start-up graph does after "登录成功": the logo screen
// goes and the main screen comes.
#include "platform/engine/SceneObject.h"

namespace LoginFlow {

// Listens for "登录成功" on graphGo; then hides logoScreen and shows mainScreen.
// The listener ends with graphGo.
void InstallLoginFlow(engine::SceneObject* graphGo, engine::SceneObject* logoScreen, engine::SceneObject* mainScreen);

// Finds the logo screen (the object with LogoUI) and the main screen (the
// object with MainUI) in the scene and installs the flow between them; the
// graph object is LogoUI's loginSuccCallGraphGo, or the logo screen itself
// when that is unset. False (and a line logged) when a screen is missing.
bool InstallFromScene();

}  // namespace LoginFlow
