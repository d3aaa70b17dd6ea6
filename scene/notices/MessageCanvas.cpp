// The message canvas "canvas_big": the notice anchors "pos_tips_1" to
// "pos_tips_3" and the message box "msg_box" with its dialog panels, and the
// notice templates "Prefabs/msg_tip1" to "msg_tip3". What an editor would lay
// out; the looks are ours.
#include <memory>
#include <string>

#include "foundation/context/GameContext.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

engine::UiRect* Rect(SceneObject* o, Vec2 pos, Vec2 size) {
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return r;
}

engine::Text* Label(const std::string& name, SceneObject* parent, Vec2 pos, const std::string& text, int size = 32) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, {560, 60});
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->size = {64, 64};
    return s;
}

engine::Image* Picture(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, const std::string& sprite) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, size);
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = Sprite(sprite);
    return img;
}

engine::Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 pos, const std::string& caption) {
    engine::Image* bg = Picture(name, parent, pos, {220, 80}, "btn_" + name);
    Label("txt", bg->Owner(), {0, 0}, caption, 30)->raycastTarget = false;
    return bg->Owner()->AddComponent<engine::Button>();
}

// Pops in from a smaller scale each time the panel opens.
void PopTween(SceneObject* panel) {
    panel->SetLocalScale({0.85f, 0.85f, 1});
    auto* t = panel->AddComponent<engine::TweenAnim>();
    t->id = "show";
    t->kind = engine::TweenAnim::Kind::Scale;
    t->to = {1, 1, 1};
    t->duration = 0.2f;
    t->ease = engine::Ease::OutBack;
    t->autoPlay = false;
}

SceneObject* Panel(const std::string& name, SceneObject* box) {
    SceneObject* p = SceneWidgets::Rect(box, name, {0, 0}, {720, 560});
    p->AddComponent<engine::Image>()->sprite = Sprite("panel_bg");
    PopTween(p);
    p->SetActive(false);
    return p;
}

// Closes the box: the panel and "msg_box" go off before the answer runs, so an
// answer that opens the next dialog keeps it open.
void Close(SceneObject* panel) {
    panel->SetActive(false);
    if (SceneObject* box = panel->Parent()) box->SetActive(false);
}

// The card counts belong to the dialog that asked for them (the battle's quit);
// the next general dialog opens without them.
void CloseCustom(SceneObject* panel) {
    if (SceneObject* nums = panel->Find("panel_nums")) nums->SetActive(false);
    Close(panel);
}

void BuildCustomPanel(SceneObject* box) {
    SceneObject* p = Panel("panel_custom", box);
    auto* ui = p->AddComponent<ConfirmUI>();
    SceneObject* txt = SceneWidgets::Rect(p, "txt", {0, 31}, {640, 300});
    Label("txt_1", txt, {0, 100}, "", 40);
    Label("txt_2", txt, {0, 0}, "", 30);

    SceneObject* nums = SceneWidgets::Rect(p, "panel_nums", {0, -80}, {640, 80});
    const std::pair<CardType, const char*> kinds[] = {{CardType::魔物, "monster"},
                                                      {CardType::陷阱, "trap"},
                                                      {CardType::武器, "weapon"},
                                                      {CardType::盾牌, "shield"},
                                                      {CardType::道具, "item"}};
    float x = -240;
    for (const auto& [kind, word] : kinds) {
        engine::Image* img = Picture(std::string("num_") + word, nums, {x, 0}, {64, 64}, "");
        engine::Text* label = Label("txt_num", img->Owner(), {30, -30}, "0", 24);
        CardCal cal{Sprite(std::string("count_") + word + "_black"), Sprite(std::string("count_") + word), label, img};
        img->sprite = cal.black;
        ui->sprites[kind] = cal;
        x += 120;
    }
    nums->SetActive(false);

    engine::Handle<ConfirmUI> h(ui);
    MakeButton("btn_confirm", p, {-150, -220}, "Confirm")->onClick.Add([h] {
        if (ConfirmUI* c = h.Get()) {
            CloseCustom(c->Owner());
            c->OnConfirm();
        }
    });
    MakeButton("btn_cancel", p, {150, -220}, "Cancel")->onClick.Add([h] {
        if (ConfirmUI* c = h.Get()) {
            CloseCustom(c->Owner());
            c->OnCancel();
        }
    });
}

// Its start button belongs to the battle's graph, which starts the prepared battle.
void BuildBattleStartPanel(SceneObject* box) {
    SceneObject* p = Panel("panel_battlestart", box);
    SceneObject* txt = SceneWidgets::Rect(p, "txt", {0, 40}, {640, 360});
    Label("txt_1", txt, {0, 120}, "", 40);
    Label("txt_2", txt, {0, 40}, "", 30);
    Label("txt_3", txt, {0, -40}, "", 30);
    engine::ObjectRef panel(p);
    MakeButton("btn_start", p, {-150, -220}, "Fight");
    MakeButton("btn_cancel", p, {150, -220}, "Back")->onClick.Add([panel] {
        if (SceneObject* o = panel.Get()) Close(o);
    });
}

// The rune-stone dialog's body comes from the meta screens.
void BuildItemInfoPanel(SceneObject* box) { Panel("panel_iteminfo", box); }

// A notice: its text "txt_1", the two backgrounds, and its own leave: it rises
// and is gone after `life` seconds (never before the queue's 0.3 s spacing).
void BuildNotice(SceneObject& root, float life) {
    Rect(&root, {0, 0}, {720, 90});
    for (const char* bg : {"img_light", "img_black"}) {
        SceneObject* o = SceneWidgets::Rect(&root, bg, {0, 0}, {720, 90});
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = Sprite(std::string("tips_") + bg);
        img->raycastTarget = false;
        o->SetActive(false);
    }
    Label("txt_1", &root, {0, 0}, "", 30);
    auto* rise = root.AddComponent<engine::TweenAnim>();
    rise->id = "leave";
    rise->kind = engine::TweenAnim::Kind::LocalMove;
    rise->to = {0, 80, 0};
    rise->relative = true;
    rise->delay = life - 0.3f;
    rise->duration = 0.3f;
    engine::ObjectRef self(&root);
    rise->onComplete.Add([self] { engine::Scene::Destroy(self.Get()); });
}

void RegisterNoticeTemplates() {
    engine::Templates::Register("Prefabs/msg_tip1", [](SceneObject& o) { BuildNotice(o, 1.5f); });
    engine::Templates::Register("Prefabs/msg_tip2", [](SceneObject& o) { BuildNotice(o, 1.5f); });
    engine::Templates::Register("Prefabs/msg_tip3", [](SceneObject& o) { BuildNotice(o, 2.5f); });
}

}  // namespace

void SceneParts::BuildMessageCanvas() {
    RegisterNoticeTemplates();
    static_assert(MsgBox::CANVAS == SceneNames::CANVAS_BIG);
    SceneObject* canvas = engine::Scene::Create(SceneNames::CANVAS_BIG);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = SceneNames::BIG_ORDER;
    auto* r = canvas->AddComponent<engine::UiRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->size = {1920, 1080};

    SceneObject* box = SceneWidgets::FullRect(canvas, std::string(MsgBox::BOX));
    // Dims the screen and takes every tap that misses the panel.
    auto* shade = box->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.6f};
    BuildCustomPanel(box);
    BuildBattleStartPanel(box);
    BuildItemInfoPanel(box);
    box->SetActive(false);

    // Notices sit above the box.
    const Vec2 anchors[] = {{0, 200}, {0, 0}, {0, 360}};
    for (int i = 0; i < 3; ++i) {
        SceneWidgets::Rect(canvas, "pos_tips_" + std::to_string(i + 1), anchors[i], {800, 100});
    }

    if (SceneObject* ctx = engine::Scene::FindByName(SceneNames::CONTEXT, true))
        if (auto* gc = ctx->GetComponent<GameContext>()) gc->canvasBig = canvas;
}
