// The battle's panels on the big canvas: the skill description, the info panel
// of buffs and card kinds in the message box, and the full-screen effects of
// invincibility and violence.
#include <string>

#include "battle/buffs/BuffManager.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/skills/SkillDescUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/battle/BattleTemplates.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;

namespace {

// A panel button that hides the panel it sits on.
void CloseButton(SceneObject* panel, engine::Vec2 pos, const char* label = "Close") {
    engine::ObjectRef ref(panel);
    SceneWidgets::LabelledButton(panel, "btn_close", pos, {200, 70}, "btn_close", label)->onClick.Add([ref] {
        if (SceneObject* p = ref.Get()) p->SetActive(false);
    });
}

void BuildSkillDesc(SceneObject* canvas) {
    SceneObject* panel = SceneWidgets::Rect(canvas, SkillDescUI::PANEL, {0, 0}, {800, 600});
    SceneWidgets::Picture(panel, "panel_bg", {800, 600});
    auto* ui = panel->AddComponent<SkillDescUI>();
    ui->sname = SceneWidgets::Label(panel, "txt_skill_name", {0, 240}, "", 40);
    SceneWidgets::Label(panel, "cap_cost", {-60, 180}, "cost", 24);
    ui->costText = SceneWidgets::Label(panel, "txt_cost", {40, 180}, "", 28);
    ui->desc = SceneWidgets::Label(panel, "txt_desc", {0, 100}, "", 28);
    ui->talentParent = SceneWidgets::Rect(panel, "talents", {0, -80}, {700, 240});
    ui->talentPrototype = {BattleTemplates::TALENT_LINE};
    CloseButton(panel, {0, -250});
    panel->SetActive(false);
}

// The info panel the buff icons and the card kinds fill: its page holds the
// picture inside the title, the title and the body.
void BuildInfoPanel(SceneObject* canvas) {
    SceneObject* box = canvas->Find(MsgBox::BOX);
    if (!box) {
        box = SceneWidgets::FullRect(canvas, std::string(MsgBox::BOX));
        box->SetActive(false);
    }
    std::string panelName = std::string(BattleSceneNames::INFO_PANEL).substr(std::string(MsgBox::BOX).size() + 1);
    SceneObject* panel = SceneWidgets::Rect(box, panelName, {0, 0}, {720, 480});
    SceneWidgets::Picture(panel, "panel_bg", {720, 480});
    SceneObject* page = SceneWidgets::Rect(panel, "page_2", {0, 0}, {720, 480});
    engine::Text* title = SceneWidgets::Label(page, BattleSceneNames::INFO_TITLE, {0, 160}, "", 36);
    SceneObject* img = SceneWidgets::Rect(title->Owner(), "img_buff", {-280, 0}, {64, 64});
    SceneWidgets::Picture(img, "buff_icon", {64, 64})->raycastTarget = false;
    SceneWidgets::Label(page, BattleSceneNames::INFO_BODY, {0, 20}, "", 28);
    // Closing also closes the box, as the other panels of the box do.
    engine::ObjectRef ref(panel);
    SceneWidgets::LabelledButton(panel, "btn_close", {0, -180}, {200, 70}, "btn_close", "Close")->onClick.Add([ref] {
        if (SceneObject* p = ref.Get()) {
            p->SetActive(false);
            if (SceneObject* b = p->Parent()) b->SetActive(false);
        }
    });
    panel->SetActive(false);
}

// One full-screen effect: its image (faded out by "effect_off") and the second
// layer shown while the state lasts.
void BuildEffect(SceneObject* parent, const std::string& path, const std::string& image, const std::string& image2) {
    std::string name = path.substr(path.find('/') + 1);
    SceneObject* effect = SceneWidgets::FullRect(parent, name);
    SceneObject* imgObj = SceneWidgets::FullRect(effect, image);
    auto* img = SceneWidgets::Picture(imgObj, "fx_" + name, {1920, 1080});
    img->raycastTarget = false;
    img->color.a = 0;
    auto* off = imgObj->AddComponent<engine::TweenAnim>();
    off->id = "effect_off";
    off->kind = engine::TweenAnim::Kind::Fade;
    off->toFloat = 0;
    off->duration = 0.3f;
    off->autoPlay = false;
    SceneObject* second = SceneWidgets::FullRect(effect, image2);
    SceneWidgets::Picture(second, "fx_" + name + "_2", {1920, 1080})->raycastTarget = false;
    second->SetActive(false);
}

}  // namespace

void SceneParts::BuildBattlePanels() {
    SceneObject* canvas = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    if (!canvas) {
        engine::Log::Error("battle panels: no big canvas in the scene");
        return;
    }
    BuildSkillDesc(canvas);
    BuildInfoPanel(canvas);
    const std::string effectsName =
        BuffManager::INVINCIBLE_EFFECT.substr(0, BuffManager::INVINCIBLE_EFFECT.find('/'));
    SceneObject* effects = SceneWidgets::FullRect(canvas, effectsName);
    BuildEffect(effects, BuffManager::INVINCIBLE_EFFECT, BuffManager::INVINCIBLE_IMAGE, BuffManager::INVINCIBLE_IMAGE2);
    BuildEffect(effects, BuffManager::VIOLENT_EFFECT, BuffManager::VIOLENT_IMAGE, BuffManager::VIOLENT_IMAGE2);
}
