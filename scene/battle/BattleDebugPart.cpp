// The developer's battle entry: when the data folder holds the debug battle's
// settings, a "BattleDebug" object carries the component, and the front end's
// "debug-battle" calls its EnterBattle. Its presentation is what the flow of a
// real battle start does: the battle screen shows, then the start banner plays
// (its end lets the first deal go on).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "battle/entry/BattleDebug.h"
#include "battle/root/BattleRoot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenAnim.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"

namespace {

engine::SceneObject* BattleView() {
    BattleRoot* root = BattleRoot::inst;
    return root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr;
}

void PlaceBattleDebug() {
    const std::string path = engine::Paths::PersistentDataPath() + "/" + BattleDebug::SETTINGS_FILE;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !BattleDebug::ReadSettings(text.str(), nullptr, error)) {
        engine::Log::Error(fmt::format("debug battle settings {0}: {1}", path, in ? error : "cannot be read"));
        return;
    }
    auto* debug = engine::Scene::Create(BattleDebug::OBJECT_NAME)->AddComponent<BattleDebug>();
    BattleDebug::ReadSettings(text.str(), debug, error);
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

const bool registered = GameScene::RegisterPart("screens/battle debug", 325, &PlaceBattleDebug);

}  // namespace
