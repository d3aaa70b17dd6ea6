#pragma once
// What the practice map's graphs do: the main screen's practice button opens
// the map and its back button returns; the difficulty button opens the
// selector; the map steps aside while the practice battle it set up is fought
// (the result panel's Continue brings it back); and the role list's blur ends
// when the practice role list closes, with a pick or without.
class PracticeMapUI;

namespace engine {
class SceneObject;
}

namespace PracticeFlow {

// Hides the main screen and shows the practice map.
void OpenMap(engine::SceneObject* mainScreen, PracticeMapUI* map);
// Wires the flows on the scene's objects; false (and a line logged) when the
// practice map is missing.
bool InstallFromScene();

}  // namespace PracticeFlow
