#pragma once
// What the board's graphs do: the way in and back, the board's start
// (DungeonMap::StartLoading), the title and the map's music once the board is
// ready ("创建完毕"), and the music graph's answer to
// "play_map_music".
class DungeonMap;

namespace engine {
class SceneObject;
}

namespace DungeonFlow {

// Hides the screen `from` and enters the board (the run needs its weekly
// controller); the board's "Back" shows `from` again, else the main screen.
void EnterBoard(DungeonMap* map, engine::SceneObject* from);
// Wires the flows on the scene's objects; false when the board is missing.
bool InstallFromScene();

}  // namespace DungeonFlow
