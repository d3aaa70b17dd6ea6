/*
 * Takes the player onto the dungeon board and off it again, and answers the graph events the board
 * relies on. EnterBoard stores the calling screen in g_origin, and the back button's handler reads
 * it later to choose what to show. InstallFromScene wires that button, the listener for the
 * finished board and the music listener, then passes the map on to DungeonBattleFlow.
 */
#include "scene/flows/dungeon/DungeonFlow.h"

#include <memory>
#include <string>

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/audio/QvAudioMgr.h"
#include "foundation/login/MainUI.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneParts.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/flows/FlowSupport.h"
#include "scene/flows/dungeon/DungeonBattleFlow.h"

namespace DungeonFlow {
namespace {

// The screen the board was entered from; "Back" shows it again.
engine::ObjectRef g_origin;
// Runs once during static initialisation; the comma expression yields true just to give the
// constant a value. Without the callback, g_origin would keep a reference from before the world's
// reset.
const bool registered = (engine::World::OnReset([] { g_origin.Reset(); }), true);

using FlowSupport::FindInScene;
using FlowSupport::OnClick;

// The music graph plays the clip the board sends as the map's music.
void InstallMusic() {
    // Inside the scene's build no creation step has run yet: the controller is found, not asked for.
    BattleRoot* root = FindInScene<BattleRoot>();
    // If the battle root, its preset or the music object is absent, no listener is added.
    RootPreset* preset = root ? root->preset.Get() : nullptr;
    engine::SceneObject* music = preset ? preset->graphMusic.Get() : nullptr;
    if (!music) return;
    vscript::GraphEvents::OnCustom(music, "play_map_music", [](const vscript::EventArgs& args) {
        // Three cases are ruled out before playing: no arguments, no shared_ptr found in the first
        // one, and a shared_ptr that holds null.
        const auto* clip = args.empty() ? nullptr : args[0].Get<std::shared_ptr<engine::AudioClip>>();
        if (clip && *clip) QvAudioMgr::inst()->PlayBGM(*clip, 1);
    });
}

}  // namespace

void EnterBoard(DungeonMap* map, engine::SceneObject* from) {
    // Tested before anything is hidden, so without a board the player stays on the calling screen.
    if (!map) return;
    if (from) from->SetActive(false);
    // A null screen empties g_origin, which also forgets the one from an earlier visit, and Back
    // then falls to the main screen.
    g_origin = engine::ObjectRef(from);
    map->StartLoading();
}

bool InstallFromScene() {
    DungeonMap* map = FindInScene<DungeonMap>();
    if (!map) {
        engine::Log::Info("dungeon flow: no board (DungeonMap) in the scene");
        return false;
    }
    engine::SceneObject* screen = map->Owner();
    MainUI* main = FindInScene<MainUI>();
    engine::Handle<DungeonMap> board(map);
    engine::ObjectRef mainRef(main ? main->Owner() : nullptr);
    OnClick(screen->Find(std::string(DungeonScene::TOP) + "/" + DungeonScene::BACK_BUTTON), [board, mainRef] {
        DungeonMap* m = board.Get();
        // Leaving half-way would cut the build short.
        if (!m || m->IsLoading()) return;
        // An open role list is shut through its own Close before the board goes inactive; one that
        // is already off is left alone.
        if (SelectPieceRoleUI* list = m->selectUI.Get(); list && list->Owner()->ActiveSelf()) list->Close();
        m->Owner()->SetActive(false);
        // Read at the click, because EnterBoard sets it after this handler was installed. If
        // neither screen exists any more, the board is hidden and nothing replaces it.
        engine::SceneObject* back = g_origin.Get();
        if (!back) back = mainRef.Get();
        if (back) back->SetActive(true);
    });
    // The board is ready: its title, then its music.
    if (engine::SceneObject* ready = map->mapEnterGraphGo.Get()) {
        engine::ObjectRef titleRef(screen->Find(std::string(DungeonScene::TOP) + "/" + DungeonScene::TITLE));
        vscript::GraphEvents::OnCustom(ready, "创建完毕", [board, titleRef](const vscript::EventArgs& args) {
            // With the argument "Cave" the title reads "Weekly dungeon: Cave"; with no name it is
            // the prefix alone. The music is asked for in either case.
            const std::string* name = args.empty() ? nullptr : args[0].Get<std::string>();
            if (engine::SceneObject* t = titleRef.Get())
                if (auto* text = t->GetComponent<engine::Text>()) text->text = "Weekly dungeon: " + (name ? *name : std::string());
            if (DungeonMap* m = board.Get()) m->PlayMapMusic();
        });
    }
    InstallMusic();
    // The result is not used, so this install still reports true when the battle part could not be
    // wired.
    DungeonBattleFlow::InstallFromScene(map);
    return true;
}

}  // namespace DungeonFlow

void SceneParts::InstallDungeonFlow() { DungeonFlow::InstallFromScene(); }
