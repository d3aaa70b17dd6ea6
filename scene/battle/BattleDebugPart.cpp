// The developer's battle entry: when the data folder holds the debug battle's
// settings, a "BattleDebug" object carries the component, and the front end's
// "debug-battle" calls its EnterBattle. Its presentation is what the flow of a
// real battle start does: the battle screen shows, then the start banner plays
// (its end lets the first deal go on).
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "battle/entry/BattleDebug.h"
#include "battle/control/BattleRoot.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"

namespace {

engine::SceneObject* BattleView() {
    BattleRoot* root = BattleRoot::inst;
    return root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr;
}

}  // namespace

void SceneParts::PlaceBattleDebug() {
    const std::string path = engine::Paths::PersistentDataPath() + "/" + BattleDebug::SETTINGS_FILE;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error) || !BattleDebug::ReadSettings(text, nullptr, error)) {
        engine::Log::Error(fmt::format("debug battle settings {0}: {1}", path, error));
        return;
    }
    auto* debug = engine::Scene::Create(BattleDebug::OBJECT_NAME)->AddComponent<BattleDebug>();
    BattleDebug::ReadSettings(text, debug, error);
    debug->beforeStart = [] {
        if (engine::SceneObject* view = BattleView()) view->SetActive(true);
    };
    debug->afterStart = [] {
        engine::SceneObject* view = BattleView();
        engine::SceneObject* banner = view ? view->Find("start_banner") : nullptr;
        if (!banner) return;
        banner->SetActive(true);
        engine::TweenAnim::Restart(banner, "show");
    };
}
