/*
 * Runs the weekly panel: opening it from the main screen, showing a role with its skills, and
 * going on to the dungeon board. InstallFromScene requires the main screen, the panel and the
 * board, while the role detail is optional. Opening the panel and tapping a role tab share
 * ShowRole, which points the detail at a player and relabels the skill buttons. A skill's
 * description is put together by SkillText when its button is tapped.
 */
#include "scene/flows/weekly/WeeklyFlow.h"

#include <functional>
#include <string>

#include <fmt/format.h>

#include "dungeon/board/DungeonMap.h"
#include "foundation/login/MainUI.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/flows/dungeon/DungeonFlow.h"
#include "scene/screens/WeeklyScreen.h"
#include "screens/panels/RoleDetailUI.h"
#include "screens/weekly/SeedSettingUI.h"

namespace WeeklyFlow {
namespace {

// Goes through the root objects in order and returns the first match, so further instances are
// ignored; null when there is none.
template <class T>
T* FindInScene() {
    for (engine::SceneObject* root : engine::Scene::Roots())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}

// Adds fn beside the handlers the button already has. A null object, or one without a Button, is
// skipped silently, which lets callers pass the result of Find untested.
void OnClick(engine::SceneObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->onClick.Add(std::move(fn));
}

// Accepts null in the same way, so labels that are absent need no test by the caller.
void SetText(engine::SceneObject* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// The skill as the player reads it: name, cost or passive, what it does.
std::string SkillText(const std::string& sid) {
    ConfigRead::Row row = ConfigRead::GetEntity("技能表", sid);
    // An unknown skill gives an empty text, which blanks the description instead of leaving the
    // last one.
    if (!row) return {};
    // The cost is read just for skills not marked passive: a cost of 2 gives "Name (costs 2 skill
    // resource): description", a passive skill "Name (passive): description".
    const std::string kind =
        row->Get<bool>("被动") ? "passive" : fmt::format("costs {} skill resource", row->Get<int32_t>("消耗"));
    return fmt::format("{} ({}): {}", row->Get<std::string>("name"), kind, row->Get<std::string>("描述"));
}

void InstallRoleDetail(RoleDetailUI* detail) {
    engine::Handle<RoleDetailUI> ui(detail);
    if (engine::SceneObject* tabs = detail->Owner()->Find(WeeklyScreen::ROLE_TABS))
        for (engine::SceneObject* tab : tabs->Children())
            if (auto* t = tab->GetComponent<WeeklyScreen::RoleTab>()) {
                const int pid = t->playerId;
                OnClick(tab, [ui, pid] {
                    if (RoleDetailUI* d = ui.Get()) ShowRole(d, pid);
                });
            }
    // Found once here and shared by the skill buttons' handlers; if it has gone by the time of a
    // tap, SetText skips it.
    engine::ObjectRef desc(detail->Owner()->Find(std::string(WeeklyScreen::SKILLS) + "/" + WeeklyScreen::SKILL_DESC));
    for (const auto& handle : detail->skillBtns) {
        engine::Handle<RoleDetailSkillBtn> btn(handle);
        OnClick(handle ? handle->Owner() : nullptr, [btn, desc] {
            // The sid is read at the tap, not at install, so the text follows the role that
            // ShowRole set last.
            if (RoleDetailSkillBtn* b = btn.Get()) SetText(desc.Get(), SkillText(b->sid));
        });
    }
}

}  // namespace

void ShowRole(RoleDetailUI* detail, int playerId) {
    // Comes first because the labels below are taken from the buttons' sid values, which belong to
    // the role shown.
    detail->ResetPlayerId(playerId);
    for (const auto& handle : detail->skillBtns)
        if (RoleDetailSkillBtn* b = handle.Get())
            SetText(b->Owner()->Find("txt"), b->sid.empty() ? "" : ConfigRead::Get<std::string>("技能表", b->sid, "name"));
    // Clears the description too, since it may belong to a skill of the role shown before.
    SetText(detail->Owner()->Find(std::string(WeeklyScreen::SKILLS) + "/" + WeeklyScreen::SKILL_DESC), "");
}

bool InstallFromScene() {
    MainUI* main = FindInScene<MainUI>();
    SeedSettingUI* panel = FindInScene<SeedSettingUI>();
    DungeonMap* board = FindInScene<DungeonMap>();
    if (!main || !panel || !board) {
        // Names the first one missing in the order main screen, panel, board, even if more are
        // absent.
        engine::Log::Info(std::string("weekly flow: no ") +
                          (!main ? "main screen (MainUI)" : !panel ? "weekly panel (SeedSettingUI)" : "board (DungeonMap)") +
                          " in the scene");
        return false;
    }
    engine::ObjectRef mainRef(main->Owner());
    engine::Handle<SeedSettingUI> ui(panel);
    engine::Handle<DungeonMap> map(board);
    RoleDetailUI* detail = panel->Owner()->GetComponentInChildren<RoleDetailUI>(true);
    engine::Handle<RoleDetailUI> detailRef(detail);
    if (detail) InstallRoleDetail(detail);

    OnClick(main->Owner()->Find(DungeonScene::ENTER_BUTTON), [mainRef, ui, detailRef] {
        SeedSettingUI* p = ui.Get();
        if (!p) return;
        if (engine::SceneObject* m = mainRef.Get()) m->SetActive(false);
        p->Owner()->SetActive(true);
        // The role shown last (at first, the first tab's).
        if (RoleDetailUI* d = detailRef.Get()) ShowRole(d, d->playerId);
    });
    OnClick(panel->Owner()->Find(WeeklyScreen::BACK_BUTTON), [mainRef, ui] {
        if (SeedSettingUI* p = ui.Get()) p->Owner()->SetActive(false);
        if (engine::SceneObject* m = mainRef.Get()) m->SetActive(true);
    });
    OnClick(panel->Owner()->Find(WeeklyScreen::ENTER_BUTTON), [ui, map] {
        SeedSettingUI* p = ui.Get();
        DungeonMap* m = map.Get();
        // Both are needed before anything happens: without the board, the week is not checked and
        // the panel stays up.
        if (!p || !m) return;
        // A reset that passed since the last tick rolls the week over first.
        p->Check();
        // The panel is passed as the origin, so EnterBoard hides it and the board's back button
        // shows it again.
        DungeonFlow::EnterBoard(m, p->Owner());
    });
    return true;
}

}  // namespace WeeklyFlow

// The result is dropped, so a scene without these screens goes on without this flow.
void SceneParts::InstallWeeklyFlow() { WeeklyFlow::InstallFromScene(); }
