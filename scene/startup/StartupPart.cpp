// What start-up checks and sets before the context loads the saves.
//
// The table content is opened first: the saves' rules read it, so with a
// missing or damaged content asset start-up stops here, with the one error
// naming the asset, before any save is read or written; nothing else of the
// scene is built and the program quits. The other asset files the game reads
// later (the level pack, the resource pack, the bundles) are checked too, so a
// folder or an unreadable file in their place stops the start the same way
// instead of failing in the middle of play.
//
// The platform client identifier's default comes from the build's settings
// (config/platform.json) unless the store already has one.
#include <filesystem>

#include "foundation/context/AssetsMgr.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/login/PlatformHelper.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Settings.h"
#include "platform/engine/resources/Resources.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "settings/PlatformSettings.h"

namespace SceneParts {

namespace {

// The first asset file that is there but cannot be read, with the reason.
bool OtherAssetsReadable(std::string& error) {
    namespace fs = std::filesystem;
    const std::string assets = engine::Paths::StreamingAssetsPath();
    std::vector<std::string> files = {Config::LvConfigs::AssetPath(), assets + "/" + std::string(engine::Resources::PACK_FILE)};
    // Bundles are optional (a missing one is looked for again later); what is there must be readable.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(assets + "/" + AssetsMgr::PLATFORM_NAME, ec)) files.push_back(e.path().string());
    for (const std::string& f : files) {
        std::string problem = engine::Files::ProblemReading(f);
        if (problem.empty()) continue;
        error = "game data \"" + f + "\" " + problem;
        return false;
    }
    return true;
}

}  // namespace

void OpenContent() {
    if (TableContent::OpenAtStartup()) {
        std::string error;
        if (OtherAssetsReadable(error)) return;
        engine::Log::Error(error);
        engine::Alerts::Raise(engine::AlertKind::Content, error);
    }
    engine::Application::Quit();
    GameScene::StopBuild();
}

void DefaultSettings() {
    if (engine::Settings::GetString(PlatformHelper::CLIENT_ID_SETTING).empty())
        engine::Settings::SetString(PlatformHelper::CLIENT_ID_SETTING, settings::PLATFORM_CLIENT_ID);
}

}  // namespace SceneParts
