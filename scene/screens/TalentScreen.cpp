/*
 * Builds the talent screen, hidden, and registers the templates for stars, lines and lights that
 * the constellation is made from. TalentDrawUI receives the template names, three layers to fill,
 * the camera, the confirm and cancel panel and the description boxes, and it runs the drawing from
 * there. Whenever it raises onPathChanged, the caption is worked out anew from the path stored for
 * the current role and the stars drawn so far. Handlers keep handles and object references and
 * test them before use, since they outlive the build.
 */
#include "scene/screens/TalentScreen.h"

#include <string>
#include <vector>

#include "foundation/helpers/SceneComponents.h"
#include "foundation/saves/LocalData.h"
#include "platform/tabledb/Database.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/roots/SceneWidgets.h"
#include "screens/talent/TalentDrawUI.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// Images inside a star are looks only: the star's own rectangle takes the pointer.
SceneObject* Look(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                  const std::string& caption) {
    // An empty caption adds no label at all, which suits looks that have nothing to say, such as
    // the glow.
    SceneObject* o = SceneWidgets::Rect(parent, name, {0, 0}, size);
    SceneWidgets::Picture(o, sprite, size)->raycastTarget = false;
    if (!caption.empty()) SceneWidgets::Label(o, "txt", {0, 0}, caption, 20);
    return o;
}

// A star: its number, and the looks the constellation switches by name. What
// each look says is what a reader of the screen gets: lit, joined, dark, and
// the talent it carries with its lock and new markers.
void BuildStar(SceneObject& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->size = {72, 72};
    // Invisible at alpha 0, yet left a raycast target, so a star takes the pointer over 72 by 72.
    // The glow is larger, at 96 by 96, but does not widen that area because its picture ignores
    // the pointer.
    SceneWidgets::Picture(&root, "star_area", {72, 72})->color = {1, 1, 1, 0};
    auto* star = root.AddComponent<Star>();
    star->idLabel = SceneWidgets::Label(&root, "txt_id", {0, -48}, "Star", 22);

    Look(&root, Star::IMG_LIT, "star_lit", {48, 48}, "lit");
    SceneObject* talent = Look(&root, Star::IMG_TALENT, "star_talent", {64, 64}, "");
    // The icon, the lock and the new marker are children of the talent look, so hiding that look
    // hides all three with it.
    SceneObject* icon = Look(talent, "img_talent", "talent_icon", {40, 40}, "");
    star->imgTalent = engine::ObjectRef(icon);
    star->talentLabel = SceneWidgets::Label(icon, "txt", {0, 40}, "", 20);
    star->locked = engine::ObjectRef(Look(talent, "locked", "talent_lock", {24, 24}, "locked"));
    star->newGo = engine::ObjectRef(Look(talent, "new", "talent_new", {24, 24}, "new"));
    Look(&root, Star::IMG_DARK, "star_dark", {40, 40}, "dark");
    Look(&root, Star::IMG_GLOW, "star_glow", {96, 96}, "");
    Look(&root, Star::MASK, "star_joined", {56, 56}, "joined");
    // The dark look is left out of this list, so a fresh star starts dark. Find is given bare
    // names, so these looks must stay direct children of the root.
    for (const char* name : {Star::IMG_LIT, Star::IMG_TALENT, Star::IMG_GLOW, Star::MASK}) root.Find(name)->SetActive(false);
    // Switched off one by one as well, or all three would appear together as soon as the talent
    // look is shown.
    icon->SetActive(false);
    star->locked->SetActive(false);
    star->newGo->SetActive(false);

    star->norTalentLight = {TalentScreen::LIGHT_TEMPLATE};
    star->goodTalentLight = {TalentScreen::TOP_LIGHT_TEMPLATE};
}

// Only the thickness, 6, is fixed here. The width starts at 0, so a line shows nothing until it is
// given a length.
void BuildLine(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {0, 6};
    SceneWidgets::Picture(&root, "star_line", {0, 6})->raycastTarget = false;
}

// A glow that shrinks away by itself, so the repeating lights never pile up.
engine::Templates::Builder Light(const std::string& sprite) {
    // The sprite name is captured by value because the builder is kept by the template registry
    // and runs long after Light has returned.
    return [sprite](SceneObject& root) {
        root.AddComponent<engine::UiRect>()->size = {96, 96};
        SceneWidgets::Picture(&root, sprite, {96, 96})->raycastTarget = false;
        root.AddComponent<ScaleToDestroy>()->dur = TalentScreen::LIGHT_LIFE;
    };
}

// Scales x and y to the same value and leaves z at 1. The tween does not play by itself; the id
// tells it from the other one on the same object, so it has to be kept when the code that plays it
// is changed.
engine::TweenAnim* ScaleTween(SceneObject* o, const char* id, float to) {
    auto* t = o->AddComponent<engine::TweenAnim>();
    t->id = id;
    t->kind = engine::TweenAnim::Kind::Scale;
    t->to = {to, to, 1};
    t->duration = 0.15f;
    t->autoPlay = false;
    return t;
}

// Comes in ("out") when a drawing starts, leaves ("back") for the canvas; each
// stops the other so a quick change never leaves the panel half-way.
void BuildButtons(SceneObject* screen, TalentDrawUI* ui) {
    SceneObject* panel = SceneWidgets::Rect(screen, TalentScreen::BUTTONS, {0, -440}, {600, 100});
    engine::TweenAnim* out = ScaleTween(panel, "out", 1);
    engine::TweenAnim* back = ScaleTween(panel, "back", 0);
    engine::Handle<engine::TweenAnim> outH(out), backH(back);
    // The tweens refer to each other, so both must exist before either handler is added. Handles
    // keep a handler from touching a tween that has gone.
    out->onStart.Add([backH] {
        if (auto* t = backH.Get()) t->Kill();
    });
    back->onStart.Add([outH] {
        if (auto* t = outH.Get()) t->Kill();
    });
    engine::Handle<TalentDrawUI> h(ui);
    SceneWidgets::LabelledButton(panel, "btn_confirm", {-150, 0}, {260, 90}, "btn_gold", "Confirm")->onClick.Add([h] {
        if (TalentDrawUI* u = h.Get()) u->Confirm();
    });
    SceneWidgets::LabelledButton(panel, "btn_cancel", {150, 0}, {260, 90}, "btn_grey", "Cancel")->onClick.Add([h] {
        if (TalentDrawUI* u = h.Get()) u->Cancel();
    });
    // Matches the end state of "back", so the first "out" grows from nothing. To be seen, the
    // panel must be made active and also scaled up.
    panel->SetLocalScale({0, 0, 1});
    panel->SetActive(false);
    ui->panelBtns = engine::ObjectRef(panel);
}

// The head and the body are siblings on the screen, not parent and child, so hiding one leaves the
// other showing. Code that opens or closes the description has to handle both, as the close button
// does.
void BuildDescription(SceneObject* screen, TalentDrawUI* ui) {
    SceneObject* head = SceneWidgets::Rect(screen, TalentScreen::DESC, {680, 140}, {460, 180});
    SceneWidgets::Picture(head, "desc_bg", {460, 180});
    ui->tname = SceneWidgets::Label(head, "txt_name", {0, 40}, "", 28);
    SceneObject* body = SceneWidgets::Rect(screen, TalentScreen::DESC_BODY, {680, -60}, {460, 200});
    SceneWidgets::Picture(body, "desc_body_bg", {460, 200})->raycastTarget = false;
    ui->desc = SceneWidgets::Label(body, "txt_desc", {0, 0}, "", 24);
    engine::ObjectRef headRef(head), bodyRef(body);
    SceneWidgets::LabelledButton(head, "btn_close", {0, -50}, {200, 60}, "btn_grey", "Close")->onClick.Add([headRef, bodyRef] {
        if (SceneObject* o = headRef.Get()) o->SetActive(false);
        if (SceneObject* o = bodyRef.Get()) o->SetActive(false);
    });
    head->SetActive(false);
    body->SetActive(false);
    ui->descGo = engine::ObjectRef(head);
    ui->descGo2 = engine::ObjectRef(body);
}

// Puts the separator before every id but the first: "3", "7", "5" become "3 - 7 - 5". An empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += (s.empty() ? "" : " - ") + id;
    return s;
}

// What the sky shows, in words: the stored path, or the drawing and whether it
// still waits for its confirmation. A release is acted on a frame later, so
// the caption does not tell a drawing under way from a finished one.
std::string PathCaption(const TalentDrawUI& ui) {
    // The result is a pointer and may be null, so each use below tests it first. The stash itself
    // must be in place before onPathChanged is first raised.
    const std::vector<std::string>* stored = LocalData::stash->GetLinesById(ui.playerId);
    const std::vector<std::string>& drawn = ui.Ids();
    if (!drawn.empty()) {
        // The comparison includes the order. With 3, 7 stored, drawing 3, 7 reads "Path: stars 3 -
        // 7 (confirmed)", while 7, 3 reads "Drawn: stars 7 - 3 (not confirmed)".
        if (stored && *stored == drawn) return "Path: stars " + Joined(drawn) + " (confirmed)";
        return "Drawn: stars " + Joined(drawn) + " (not confirmed)";
    }
    // Reached only with nothing drawn. A role with no entry and one with an empty path both end at
    // "No path yet".
    if (stored && !stored->empty()) return "Path: stars " + Joined(*stored);
    return "No path yet";
}

void BuildRoleTabs(SceneObject* screen) {
    SceneObject* roles = SceneWidgets::Rect(screen, TalentScreen::ROLES, {-760, 100}, {300, 400});
    float y = 140;
    tabledb::Table& table = tabledb::Database::Default().GetTable("角色表");
    for (int i = 0, n = table.RowCount(); i < n; ++i) {
        const tabledb::Row& row = table.RowAt(i);
        // A role without star coordinates has no constellation to draw and gets no tab. The skip
        // comes before y is lowered, so it leaves no gap in the column.
        if (row.Get<std::vector<engine::Vec2>>("星星坐标").empty()) continue;
        int pid = row.Get<int32_t>("ID");
        std::string name = row.Get<std::string>("name");
        engine::Button* tab = SceneWidgets::LabelledButton(roles, "btn_role_" + std::to_string(pid), {0, y}, {280, 90},
                                                           "btn_role", name);
        // The tab carries its role's id as data; no click handler is added here.
        tab->Owner()->AddComponent<TalentRoleTab>()->playerId = pid;
        // Tabs are 90 high and stand 110 apart, at 140, 30, -80 and so on, which leaves 20 between
        // them.
        y -= 110;
    }
}

}  // namespace

void SceneParts::BuildTalentScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(SceneNames::TALENT_SCREEN, "talent screen");
    if (!screen) return;
    // The names registered here are the ones handed to TalentDrawUI and to each star, so they must
    // be known before anything is created from them.
    engine::Templates::Register(TalentScreen::STAR_TEMPLATE, &BuildStar);
    engine::Templates::Register(TalentScreen::LINE_TEMPLATE, &BuildLine);
    engine::Templates::Register(TalentScreen::LIGHT_TEMPLATE, Light("talent_glow"));
    engine::Templates::Register(TalentScreen::TOP_LIGHT_TEMPLATE, Light("talent_glow_top"));

    SceneWidgets::Picture(screen, "talent_bg", {1920, 1080})->raycastTarget = false;
    SceneWidgets::Label(screen, TalentScreen::TITLE, {0, 480}, "Talents", 40);
    engine::Text* caption = SceneWidgets::Label(screen, TalentScreen::PATH_CAPTION, {0, 420}, "", 28);
    SceneWidgets::Label(screen, "txt_hint", {0, 365},
                        "Press a star and drag over others; a path awakens the talents it spells.", 22);
    BuildRoleTabs(screen);
    SceneWidgets::LabelledButton(screen, TalentScreen::BACK_BUTTON, {-760, -440}, {240, 90}, "btn_grey", "Back");

    SceneObject* sky = SceneWidgets::Rect(screen, TalentScreen::SKY, {0, -20}, {900, 640});
    SceneWidgets::Picture(sky, "sky_bg", {900, 640})->raycastTarget = false;
    auto* ui = screen->AddComponent<TalentDrawUI>();
    // All three layers fill the sky, so the same position means the same place in each, and a
    // line's ends can be set from the stars' positions.
    ui->panelLines = engine::ObjectRef(SceneWidgets::FullRect(sky, "panel_lines"));
    ui->panelStars = engine::ObjectRef(SceneWidgets::FullRect(sky, "panel_stars"));
    ui->panelLights = engine::ObjectRef(SceneWidgets::FullRect(sky, "panel_lights"));
    ui->lineAsset = {TalentScreen::LINE_TEMPLATE};
    ui->starAsset = {TalentScreen::STAR_TEMPLATE};
    // If the camera is not found, UICamera stays unset and the rest of the screen is still built.
    if (SceneObject* cam = engine::Scene::FindByName(SceneNames::CANVAS_CAMERA, true))
        ui->UICamera = cam->GetComponent<engine::Camera>();
    BuildButtons(screen, ui);
    BuildDescription(screen, ui);

    engine::Handle<TalentDrawUI> uiRef(ui);
    engine::Handle<engine::Text> captionRef(caption);
    // PathCaption takes a reference, so both handles are tested before it is called. The caption
    // stays empty until the event is first raised.
    ui->onPathChanged.Add([uiRef, captionRef] {
        if (uiRef && captionRef) captionRef->text = PathCaption(*uiRef.Get());
    });
    screen->SetActive(false);
}
