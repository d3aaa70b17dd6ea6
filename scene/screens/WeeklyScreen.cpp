// The weekly dungeon panel on the small canvas, hidden until the main screen
// opens it. Left: the week's dungeon (title, thumbnail, map, size and rounds,
// progress, the map's debuff, the countdown) over the way onto the board.
// Right: the resource bar and the role detail panel. The battle refreshes the
// panel at the end of every dungeon battle (BattleRoot::seedSettingUI).
#include "scene/screens/WeeklyScreen.h"

#include <string>

#include "battle/control/BattleRoot.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/tabledb/Database.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/roots/SceneWidgets.h"
#include "screens/panels/ResUI.h"
#include "screens/panels/RoleDetailUI.h"
#include "screens/weekly/SeedSettingUI.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// The label comes from SceneWidgets::Label and its rect size is then overwritten, so a caller that
// passes no size gets 800 by 50. The rect is used without a check: Label has to leave a UiRect on
// the text's own object.
engine::Text* Text(SceneObject* parent, const std::string& name, Vec2 pos, const std::string& text, int size,
                   Vec2 rect = {800, 50}) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, text, size);
    t->Owner()->GetComponent<engine::UiRect>()->size = rect;
    return t;
}

// A panel's backdrop: a picture that takes no taps.
void Backdrop(SceneObject* panel, const std::string& sprite, Vec2 size) {
    engine::Image* i = SceneWidgets::Picture(panel, sprite, size);
    i->color = {0.1f, 0.1f, 0.12f, 0.85f};
    i->raycastTarget = false;
}

// Unlike Backdrop, which puts its picture on the panel object itself, this makes a named child for
// it. The picture lets taps through.
engine::Image* Look(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    engine::Image* i = SceneWidgets::Picture(SceneWidgets::Rect(parent, name, pos, size), sprite, size);
    i->raycastTarget = false;
    return i;
}

// A value under its heading: the group's name says what the number is.
engine::Text* Counter(SceneObject* parent, const char* group, Vec2 pos, Vec2 size, const std::string& icon) {
    SceneObject* g = SceneWidgets::Rect(parent, group, pos, size);
    // With an icon, the picture sits 20 above the group's middle and the value 32 below it.
    // Without one, no picture object is made and the value moves to the middle. The "0" stands
    // until the owning component writes the real number.
    if (!icon.empty()) Look(g, "img_icon", icon, {0, 20}, {56, 56});
    return Text(g, WeeklyScreen::VALUE, {0, icon.empty() ? 0.0f : -32.0f}, "0", 30, {size.x, 40});
}

// Builds the left half and hands each text and image that changes to the SeedSettingUI as it is
// made. The texts passed as "" stay blank until that component fills them; only the countdown's
// caption is fixed here.
void BuildWeek(SceneObject* screen, SeedSettingUI* ui) {
    SceneObject* week = SceneWidgets::Rect(screen, WeeklyScreen::WEEK, {-440, 40}, {880, 780});
    Backdrop(week, "week_bg", {880, 780});
    ui->mapDescName = Text(week, "txt_week_title", {0, 340}, "", 40);
    ui->mapIcon = Look(week, "img_thumb", "", {-280, 200}, {240, 160});
    // No picture is known yet at build time, so the thumbnail was made with an empty sprite name
    // and is explicitly left without a sprite.
    ui->mapIcon->sprite = nullptr;
    ui->mapName = Text(week, "txt_map_name", {140, 240}, "", 36, {520, 50});
    ui->sizeAndPass = Text(week, "txt_size_rounds", {140, 170}, "", 28, {520, 40});
    Look(week, "img_bar_back", "bar_back", {0, 60}, {720, 32});
    // Same position and size as the bar's back, so the filled share can be read against the full
    // width. Keep the two rects equal when moving or resizing either.
    engine::Image* bar = Look(week, "img_bar", "bar_fill", {0, 60}, {720, 32});
    bar->type = engine::Image::Type::Filled;
    // Starts empty, so no progress shows before the component sets the first amount.
    bar->SetFillAmount(0);
    ui->bar = bar;
    ui->process = Text(week, "txt_progress", {0, 10}, "", 28);

    SceneObject* debuff = SceneWidgets::Rect(week, "panel_map_debuff", {0, -110}, {800, 120});
    ui->mapBuff = Text(debuff, "txt_debuff", {0, 0}, "", 26, {780, 100});

    SceneObject* reset = SceneWidgets::Rect(week, WeeklyScreen::COUNTDOWN_PANEL, {0, -270}, {800, 140});
    Text(reset, "txt_caption", {0, 35}, "Time left (hours:minutes:seconds)", 24);
    // Only this text goes to the component. Its name is a constant in the header, as is the
    // panel's, so other code can find it by path.
    ui->countdown = Text(reset, WeeklyScreen::COUNTDOWN, {0, -20}, "", 44);
}

}  // namespace

namespace WeeklyScreen {

// The ResUI sits on the bar object itself and is returned to the caller. The four groups are 220
// apart and 200 wide, which leaves 20 between neighbours; the bar is 880 wide, so a fifth group
// needs new positions.
ResUI* BuildResourceBar(SceneObject* parent, Vec2 pos) {
    SceneObject* bar = SceneWidgets::Rect(parent, RESOURCES, pos, {880, 130});
    Backdrop(bar, "res_bg", {880, 130});
    auto* ui = bar->AddComponent<ResUI>();
    ui->crystalText = Counter(bar, CRYSTAL, {-330, 0}, {200, 120}, "res_crystal");
    ui->coinText = Counter(bar, COINS, {-110, 0}, {200, 120}, "res_coin");
    ui->curseDebirsText = Counter(bar, CURSE_DEBRIS, {110, 0}, {200, 120}, "res_curse_debris");
    ui->stoneText = Counter(bar, MAGIC_STONES, {330, 0}, {200, 120}, "res_magic_stone");
    return ui;
}

// Builds the tabs, the name, the five values and the skill rows, and stores the texts and skill
// buttons in the returned RoleDetailUI. If no role in the table can fight, there are no tabs and
// playerId keeps the component's own default.
RoleDetailUI* BuildRoleDetail(SceneObject* parent, Vec2 pos) {
    SceneObject* panel = SceneWidgets::Rect(parent, ROLE_DETAIL, pos, {880, 760});
    Backdrop(panel, "role_detail_bg", {880, 760});
    auto* ui = panel->AddComponent<RoleDetailUI>();

    SceneObject* tabs = SceneWidgets::Rect(panel, ROLE_TABS, {0, 320}, {860, 80});
    // Counts the tabs made, not the rows read, so a role that is skipped leaves no gap in the row
    // of tabs.
    int n = 0;
    for (const tabledb::Row* row : TableContent::Open().GetTable("角色表").Rows()) {
        if (!row->Get<bool>("可战斗")) continue;
        const int pid = row->Get<int32_t>("ID");
        // The position uses n before it is raised: the tabs land at -280, 0 and 280. After the
        // call n is already 1 for the first tab, which is what the test below relies on. Three
        // tabs of 260 fit the 860 wide row; more would need a narrower step.
        engine::Button* tab = SceneWidgets::LabelledButton(tabs, "btn_role_" + std::to_string(pid),
                                                           {-280.0f + 280.0f * static_cast<float>(n++), 0}, {260, 70},
                                                           "btn_tab", row->Get<std::string>("name"));
        // The tab only carries its role's ID; no tap handler is attached here.
        tab->Owner()->AddComponent<RoleTab>()->playerId = pid;
        // The first tab's role is shown first.
        if (n == 1) ui->playerId = pid;
    }

    ui->nameText = Text(panel, "txt_name", {0, 240}, "", 36);
    // Pairs a group's name with the RoleDetailUI member that will hold its text, so one loop can
    // both build the group and store the result.
    struct Stat {
        const char* group;
        engine::Handle<engine::Text> RoleDetailUI::*text;
    };
    // The order here is the order on screen, from left to right.
    const Stat stats[] = {{"panel_hit_points", &RoleDetailUI::hpText},
                          {"panel_attack", &RoleDetailUI::atkText},
                          {"panel_defence", &RoleDetailUI::defText},
                          {"panel_skill_resource", &RoleDetailUI::mpText},
                          {"panel_stamina", &RoleDetailUI::jumpText}};
    // The groups run from -340 to 340 in steps of 170 and are 160 wide, so 10 stays free between
    // them. The bound of 5 must match the array's length, and the step must change with it. The
    // empty icon name puts each number in the middle of its group.
    for (int i = 0; i < 5; ++i)
        ui->*stats[i].text = Counter(panel, stats[i].group, {-340.0f + 170.0f * static_cast<float>(i), 150}, {160, 90}, "");

    // One skill per row, further apart than a press sinks a button, so a
    // pressed button keeps its place in the reading order.
    SceneObject* skills = SceneWidgets::Rect(panel, SKILLS, {0, -130}, {860, 340});
    // The rows stand at 145, 93, 41, -11 and -63. With buttons 44 high, a step of 52 leaves 8
    // between them. Another row would run into the description text at -130. Object names count
    // from 1, while the list in the component counts from 0.
    for (int i = 0; i < SKILL_BUTTONS; ++i) {
        engine::Button* b = SceneWidgets::LabelledButton(skills, "btn_skill_" + std::to_string(i + 1),
                                                         {0, 145.0f - 52.0f * static_cast<float>(i)}, {420, 44},
                                                         "skill_icon", "");
        // Relies on LabelledButton naming its label child "txt"; both the child and its Text are
        // used unchecked.
        b->Owner()->Find("txt")->GetComponent<engine::Text>()->fontSize = 22;
        auto* btn = b->Owner()->AddComponent<RoleDetailSkillBtn>();
        btn->btnImg = b->Owner()->GetComponent<engine::Image>();
        // Added in row order, so entry 0 is "btn_skill_1".
        ui->skillBtns.emplace_back(btn);
    }
    // A child of the skills panel, not of the role panel, so its path is
    // "panel_skills/txt_skill_desc". It is not handed to the component here.
    Text(skills, SKILL_DESC, {0, -130}, "", 22, {840, 80});
    return ui;
}

}  // namespace WeeklyScreen

// Builds the whole panel and leaves it hidden. The battle screen has to exist on the small canvas
// by then: if it is not found, or has no BattleRoot, the link to it is skipped without an error
// and the rest of the panel is built all the same.
void SceneParts::BuildWeeklyScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(WeeklyScreen::SCREEN, "weekly dungeon panel");
    // Without a screen object there is nothing to attach to, so nothing is built.
    if (!screen) return;
    SceneWidgets::Picture(screen, "weekly_bg", {1920, 1080})->raycastTarget = false;
    Text(screen, WeeklyScreen::TITLE, {0, 480}, "Weekly dungeon", 56);
    // The weekly flow (scene/flows/weekly) binds both.
    SceneWidgets::LabelledButton(screen, WeeklyScreen::BACK_BUTTON, {-840, -470}, {200, 80}, "btn_grey", "Back");
    SceneWidgets::LabelledButton(screen, WeeklyScreen::ENTER_BUTTON, {-440, -430}, {420, 100}, "btn_gold",
                                 "Enter the board");
    auto* ui = screen->AddComponent<SeedSettingUI>();
    BuildWeek(screen, ui);
    // The resource bar and role detail share the x of 480, which is 920 from the week panel's
    // -440. As all three are 880 wide, 40 stays free between the two halves.
    WeeklyScreen::BuildResourceBar(screen, {480, 355});
    WeeklyScreen::BuildRoleDetail(screen, {480, -120});
    // The battle refreshes the panel after a dungeon battle.
    if (SceneObject* battle = engine::Scene::FindByPath(std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::BATTLE_SCREEN))
        if (auto* root = battle->GetComponent<BattleRoot>()) root->seedSettingUI = ui;
    screen->SetActive(false);
}
