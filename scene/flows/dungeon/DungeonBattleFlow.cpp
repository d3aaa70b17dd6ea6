/*
 * Connects the dungeon board to the shared battle dialog and back again. InstallFromScene gives
 * the map its dialog callback, adds a handler to the dialog's start button and puts a BoardReturn
 * on the board's object. A fight then passes through OpenBattleDialog, which checks the card
 * count, OnBattleAccepted, which leaves the board, and BoardReturn::OnEnable, which can restart
 * the music once the board is shown again.
 */
#include "scene/flows/dungeon/DungeonBattleFlow.h"

#include <string>

#include "battle/entry/BattleEnter.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "dungeon/board/DungeonMap.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "scene/SceneNames.h"

namespace DungeonBattleFlow {
namespace {

constexpr const char* START_PANEL = "panel_battlestart";
constexpr const char* START_BUTTON = "btn_start";

// Also false while there is no battle root at all.
bool DungeonBattle() {
    BattleRoot* root = BattleRoot::inst;
    return root && root->type() == BattleType::Dungeon;
}

engine::SceneObject* BattleView(BattleRoot* root) {
    return root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr;
}

engine::Button* ButtonAt(engine::SceneObject* from, const std::string& path) {
    engine::SceneObject* o = from ? from->Find(path) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void BoardReturn::OnEnable() {
    // Showing the board for other reasons lands here too; the over and IsDrawn tests keep the
    // music off until a battle has ended and the map is drawn.
    DungeonMap* m = board.Get();
    BattleRoot* root = BattleRoot::inst;
    // Back from a dungeon battle: the map's music again.
    if (m && root && root->type() == BattleType::Dungeon && root->over && m->IsDrawn()) m->PlayMapMusic();
}

void OpenBattleDialog(const std::string& line1, const std::string& line2, const std::string& line3) {
    // A failed check shows the two counts in a notice and returns, so the confirm does not open
    // and the three lines are dropped.
    if (!BattleEnter::CheckCardNum(BattleType::Dungeon)) {
        MsgBox::Show("DungeonsScene_28", DungeonMap::TeamCost(), DungeonMap::RatedCards());
        return;
    }
    MsgBox::ShowEnterBattleConfirm(line1, line2, line3);
}

void OnBattleAccepted(DungeonMap* map) {
    // The same button starts practice and challenge battles.
    if (!map || !DungeonBattle() || !map->BattleMonster()) return;
    map->EnterBattleSucc();
    // The battle may have started before this (its start ends the walk); if so, end it here.
    engine::SceneObject* view = BattleView(BattleRoot::inst);
    if (view && view->ActiveInHierarchy()) map->EndMoveToAround();
    // Hiding comes last, after the map calls above; showing this object again is what runs
    // BoardReturn::OnEnable.
    map->Owner()->SetActive(false);
}

bool InstallFromScene(DungeonMap* map) {
    // Assigned inside the loop's condition: it ends as the first match, or null when no root
    // object holds one.
    BattleRoot* root = nullptr;
    // Creation steps (and so BattleRoot::inst) have not run inside the scene's build.
    for (engine::SceneObject* o : engine::Scene::Roots())
        if ((root = o->GetComponentInChildren<BattleRoot>(true))) break;
    // The preset is tested but not used further: a battle root without one counts as no battle.
    RootPreset* preset = root ? root->preset.Get() : nullptr;
    if (!map || !preset) {
        engine::Log::Info("dungeon battle flow: no board or no battle in the scene");
        return false;
    }
    map->openBattleDialog = &OpenBattleDialog;
    engine::Handle<DungeonMap> board(map);

    engine::SceneObject* big = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    engine::SceneObject* box = big ? big->Find(MsgBox::BOX) : nullptr;
    // A missing button is logged, yet the install goes on and still returns true.
    if (engine::Button* start = ButtonAt(box, std::string(START_PANEL) + "/" + START_BUTTON))
        start->onClick.Add([board] { OnBattleAccepted(board.Get()); });
    else
        engine::Log::Error("dungeon battle flow: no start button on the battle dialog");

    // The field is set after AddComponent returns; an OnEnable before that finds an empty handle,
    // which its null test covers.
    map->Owner()->AddComponent<BoardReturn>()->board = map;
    return true;
}

}  // namespace DungeonBattleFlow
