// What start-up checks and sets before the context loads the saves.
//
// The table content is opened first: the saves' rules read it, so with a
// missing or damaged content asset start-up stops here, with the one error
// naming the asset, before any save is read or written; nothing else of the
// scene is built and the program quits.
//
// The platform client identifier's default comes from the build's settings
// (config/platform.json) unless the store already has one.
#include "foundation/login/PlatformHelper.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Settings.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "settings/PlatformSettings.h"

namespace SceneParts {

void OpenContent() {
    if (TableContent::OpenAtStartup()) return;
    engine::Application::Quit();
    GameScene::StopBuild();
}

void DefaultSettings() {
    if (engine::Settings::GetString(PlatformHelper::CLIENT_ID_SETTING).empty())
        engine::Settings::SetString(PlatformHelper::CLIENT_ID_SETTING, settings::PLATFORM_CLIENT_ID);
}

}  // namespace SceneParts
