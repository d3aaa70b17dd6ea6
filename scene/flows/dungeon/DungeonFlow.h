#pragma once
// What the board's graphs do: the way in from the main screen and back, the
// board's start (DungeonMap::StartLoading), the title and the map's music
// once the board is ready ("创建完毕"), and the music graph's answer to
// "play_map_music".
class DungeonMap;

namespace engine {
class SceneObject;
}

namespace DungeonFlow {

// Hides the main screen and enters the board. A run that has never had a week
// gets its first one here, as the weekly panel's roll-over makes it.
void EnterBoard(DungeonMap* map, engine::SceneObject* mainScreen);
// The weekly controller of a run without one, as the roll-over makes it.
void StartFirstWeek();
// Wires the flows on the scene's objects; false when the board is missing.
bool InstallFromScene();

}  // namespace DungeonFlow
