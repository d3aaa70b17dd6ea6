#pragma once
// Starting the game scene in a test as the program does, and tapping its
// widgets through the input system.
#include <string>

#include "platform/engine/SceneObject.h"

namespace scenetest {

// Loads the game scene and runs `frames` frames on the instant driver.
void Start(int frames = 3);
// Ends it as the program does at exit (destroy steps run: the run is saved).
void Stop();
// A new process on the same data folder: the world reset, the folder kept.
void Restart();
// Taps the centre of the object at `path` (through input, raycasts and all),
// then runs a frame. False when the object is missing or has no rectangle.
bool Tap(const std::string& path);
// The store file's key, or "" when the file or the key is missing.
std::string Stored(const std::string& key);
bool StoreFileExists();
// Whether a shown text of the scene contains `text`.
bool SceneShows(const std::string& text);
// Writes what the platform stand-in answers.
void PlatformAnswers(const std::string& json);

}  // namespace scenetest
