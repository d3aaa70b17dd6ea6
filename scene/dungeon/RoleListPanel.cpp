// The role list on the large canvas, shared by the board (a role for an
// entrance), the practice map and the challenge screen: a modal panel over a
// dimmed screen, its rows made from the row template, and a way out.
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/BoardReadout.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;

namespace {

}  // namespace

void SceneParts::BuildRoleList() {
    SceneObject* canvas = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    if (!canvas) {
        engine::Log::Error("role list: no large canvas in the scene");
        return;
    }
    SceneObject* panel = SceneWidgets::FullRect(canvas, DungeonScene::ROLE_LIST);
    // Dims the screen and keeps taps from what lies under the list.
    SceneWidgets::Picture(panel, "dim", {1920, 1080})->color = {0, 0, 0, 0.6f};
    auto* ui = panel->AddComponent<SelectPieceRoleUI>();

    SceneObject* anim = SceneWidgets::Rect(panel, "anim", {0, 0}, {640, 1000});
    anim->SetLocalScale({0.9f, 0.9f, 1});
    auto* in = anim->AddComponent<engine::TweenAnim>();
    in->id = "in";
    in->kind = engine::TweenAnim::Kind::Scale;
    in->to = {1, 1, 1};
    in->duration = 0.2f;
    in->autoPlay = false;
    ui->dtAnimGo = anim;

    SceneObject* view = SceneWidgets::Rect(anim, "scroll", {0, 20}, {600, 900});
    SceneObject* list = SceneWidgets::Rect(view, "list", {0, 0}, {600, 900});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = list->GetComponent<engine::UiRect>();
    scroll->horizontal = false;
    ui->scroll = scroll;
    ui->scrollRect = list;
    auto* stack = list->AddComponent<StackChildren>();
    stack->first = {0, 400};
    stack->step = {0, -92};
    // The title stays when the rows are rebuilt.
    SceneWidgets::Label(list, SelectPieceRoleUI::TITLE, {0, 400}, "Choose a role", 30);
    ui->cellObjct = {DungeonScene::ROLE_ROW};

    engine::Button* close = SceneWidgets::LabelledButton(anim, "btn_close", {0, -470}, {200, 60}, "btn_grey", "Close");
    engine::Handle<SelectPieceRoleUI> h(ui);
    close->onClick.Add([h] {
        if (SelectPieceRoleUI* u = h.Get()) u->Close();
    });

    ui->graphGo = engine::Scene::FindByName(SceneNames::GRAPH_CAMERA, true);
    panel->SetActive(false);
}
