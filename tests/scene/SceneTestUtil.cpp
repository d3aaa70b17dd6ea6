/*
 * Drives the real game scene for the tests and looks at what it leaves in the store file. Start
 * loads the scene and runs frames, Tap goes through layout and input, and Stop unloads it; Restart
 * then resets the world before another Start. Stored reads the file from disk at each call, so it
 * sees what was written and not what is only in memory.
 */
#include "SceneTestUtil.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/PlatformSdk.h"
#include "scene/GameScene.h"
#include "support/TestWorld.h"

namespace scenetest {

void Start(int frames) {
    GameScene::Load();
    engine::FrameLoop::RunInstant(frames);
}

void Stop() { engine::Scene::Unload(); }

void Restart() { testsupport::RestartWorld(); }

bool Tap(const std::string& path) {
    engine::SceneObject* o = engine::Scene::FindByPath(path);
    auto* r = o ? o->GetComponent<engine::UiRect>() : nullptr;
    if (!r) return false;
    // The layout is brought up to date first, since the tap goes to a screen position and not to
    // the object itself.
    engine::Layout::SyncAll();
    engine::EventSystem::Tap(engine::Layout::ScreenRect(r).Center());
    engine::FrameLoop::RunInstant(1);
    return true;
}

std::string Stored(const std::string& key) {
    std::ifstream in(engine::Settings::FilePath());
    if (!in) return "";
    std::stringstream ss;
    ss << in.rdbuf();
    // Parsing without exceptions: broken text gives a discarded value, which fails the is_object
    // check below.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_string()) return "";
    return doc[key].get<std::string>();
}

bool StoreFileExists() { return std::filesystem::exists(engine::Settings::FilePath()); }

bool SceneShows(const std::string& text) {
    for (engine::SceneObject* root : engine::Scene::Roots())
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>())
            if (t->Owner()->ActiveInHierarchy() && t->text.find(text) != std::string::npos) return true;
    return false;
}

void PlatformAnswers(const std::string& json) { std::ofstream(sdk::Platform::SettingsPath()) << json; }

}  // namespace scenetest
