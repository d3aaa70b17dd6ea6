/*
 * Builds the practice screen as a tree of scene objects and wires its components together, once,
 * with the whole screen left hidden at the end. Level points are not placed here: a builder is
 * registered under a template name, and PracticeMapUI is given that name and the parent to put
 * them under. From then on control runs through events: a picked level rewrites the badge
 * captions, and a shown selector rewrites the words on its buttons from how they look. Handlers
 * outlive the build, so they hold handles to the components and test them on each call instead of
 * keeping raw pointers.
 */
#include "scene/screens/PracticeScreen.h"

#include <utility>

#include "battle/control/BattleRoot.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/notices/ConfirmUI.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/roots/SceneWidgets.h"
#include "screens/practice/MapTypeSelectUI.h"
#include "screens/practice/PracticeEntranceUI.h"
#include "screens/practice/PracticeMapUI.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// The badges in the order they stand, with the words that caption them.
struct BadgeKind {
    CardType type;
    // Part of the sprite names too: "traps" gives the object "badge_traps" and the sprites
    // "count_traps_black" and "count_traps". PracticeScreen::BadgePath takes the same word, so a
    // change here must reach its callers.
    const char* word;     // object names
    const char* caption;  // what a reader sees
};
constexpr BadgeKind kBadges[] = {{CardType::魔物, "monsters", "Monsters"},
                                 {CardType::陷阱, "traps", "Traps"},
                                 {CardType::武器, "weapons", "Weapons"},
                                 {CardType::盾牌, "shields", "Shields"},
                                 {CardType::道具, "items", "Items"}};

// Text that lets taps through. Most of these labels sit on something that must take the tap
// itself, such as a level point, and would otherwise get in its way.
engine::Text* QuietLabel(SceneObject* parent, const std::string& name, Vec2 pos, std::string text, int size) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, std::move(text), size);
    t->raycastTarget = false;
    return t;
}

// Returns the object that holds the picture, not the image, so a caller can hang children on it,
// hide it, or fetch its Image with GetComponent.
SceneObject* Look(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, size);
    SceneWidgets::Picture(o, sprite, size)->raycastTarget = false;
    return o;
}

// A level point: its tap area, the point image "img_1/img_role", the type
// icon, the level's name and state, the outline and the bobbing marker of the
// picked point, and the new mark.
void BuildPoint(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {150, 150};
    // Alpha 0 makes the area invisible, but unlike the looks below it stays a raycast target. It
    // gives the point a tap area of 150 by 150, wider than the 120 by 120 image drawn in it.
    SceneWidgets::Picture(&root, "point_area", {150, 150})->color = {1, 1, 1, 0};
    auto* point = root.AddComponent<PracticeEntranceUI>();
    engine::Handle<PracticeEntranceUI> h(point);
    root.AddComponent<engine::Button>()->onClick.Add([h] {
        if (PracticeEntranceUI* p = h.Get()) p->OnCellClick();
    });

    SceneObject* img1 = SceneWidgets::Rect(&root, "img_1", {0, 0}, {120, 120});
    Look(img1, "img_role", "dungeons_point_0", {0, 0}, {120, 120});
    point->icon = Look(&root, "icon", "level_icon", {0, 10}, {64, 64})->GetComponent<engine::Image>();
    point->nameLabel = QuietLabel(&root, "txt_name", {0, -70}, "", 24);
    point->stateLabel = QuietLabel(&root, "txt_state", {0, -100}, "", 20);

    SceneObject* outline = Look(&root, "outline", "point_outline", {0, 0}, {150, 150});
    QuietLabel(outline, "txt", {0, 60}, "picked", 20);
    outline->SetActive(false);
    point->outline = outline;
    SceneObject* fresh = Look(&root, "new", "point_new", {55, 55}, {40, 40});
    QuietLabel(fresh, "txt", {0, 0}, "new", 18);
    fresh->SetActive(false);
    point->isNew = fresh;
    // The marker bobs above the point from its own holder.
    SceneObject* holder = SceneWidgets::Rect(&root, "marker", {0, 90}, {40, 40});
    point->pickImg = Look(holder, "img_pick", "point_marker", {0, 0}, {40, 40})->GetComponent<engine::Image>();
}

// Builds one row per entry of kBadges and records its parts in ui->sprites under the card type,
// where CaptionBadges finds them again. Each badge starts with its black sprite and its count
// hidden.
void BuildBadges(SceneObject* panel, PracticeMapUI* ui) {
    SceneObject* cards = SceneWidgets::Rect(panel, "panel_cards", {0, 0}, {520, 320});
    QuietLabel(cards, "txt_title", {0, 140}, "Cards in this level", 26);
    float y = 80;
    for (const BadgeKind& k : kBadges) {
        SceneObject* badge = SceneWidgets::Rect(cards, std::string("badge_") + k.word, {-200, y}, {56, 56});
        engine::Image* img = SceneWidgets::Picture(badge, std::string("count_") + k.word + "_black", {56, 56});
        img->raycastTarget = false;
        // The count is drawn on the badge; the caption beside it says it in words.
        engine::Text* num = QuietLabel(badge, "txt_num", {0, 0}, "0", 22);
        // The count starts hidden in two ways, transparent and inactive. CaptionBadges looks only
        // at the active flag, so whatever shows a count must activate the object as well as raise
        // the alpha, or the caption goes on saying "none".
        num->color.a = 0;
        num->Owner()->SetActive(false);
        // CaptionBadges reaches this label from the count, through their common parent and the
        // name "txt_kind". Both must stay direct children of the badge.
        QuietLabel(badge, "txt_kind", {230, 0}, std::string(k.caption) + ": none", 24);
        ui->sprites[k.type] = CardCal{SceneWidgets::NamedSprite(std::string("count_") + k.word + "_black", {56, 56}),
                                      SceneWidgets::NamedSprite(std::string("count_") + k.word, {56, 56}), num, img};
        // Rows touch, since the step equals the badge height: the five stand at 80, 24, -32, -88
        // and -144.
        y -= 56;
    }
}

// Each badge's caption: its kind and count, "none" while the count is hidden.
void CaptionBadges(PracticeMapUI* ui) {
    // Runs on each pick and takes the words from the badge itself, not from the level's data. An
    // active count of "3" on the traps badge gives "Traps: 3"; an inactive one gives "Traps:
    // none", whatever text it still holds. A badge with no entry, count or caption label is passed
    // over and the rest are still done.
    for (const BadgeKind& k : kBadges) {
        auto it = ui->sprites.find(k.type);
        engine::Text* num = it == ui->sprites.end() ? nullptr : it->second.text.Get();
        if (!num) continue;
        engine::SceneObject* kind = num->Owner()->Parent()->Find("txt_kind");
        auto* caption = kind ? kind->GetComponent<engine::Text>() : nullptr;
        if (!caption) continue;
        caption->text = std::string(k.caption) + ": " + (num->Owner()->ActiveSelf() ? num->text : "none");
    }
}

// Fills the text fields of PracticeMapUI with empty labels for it to write to. Only the enter
// button is bound here.
void BuildLevelPanel(SceneObject* screen, PracticeMapUI* ui) {
    SceneObject* panel = SceneWidgets::Rect(screen, PracticeScreen::LEVEL, {680, 0}, {560, 1080});
    // Opaque to taps: points that slide under it cannot be picked through it.
    SceneWidgets::Picture(panel, "level_panel_bg", {560, 1080});
    ui->practiceName = QuietLabel(panel, "txt_name", {0, 420}, "", 36);
    ui->desc = QuietLabel(panel, "txt_desc", {0, 340}, "", 24);
    ui->recordText = QuietLabel(panel, "txt_record", {0, 260}, "", 28);
    BuildBadges(panel, ui);
    engine::Handle<PracticeMapUI> h(ui);
    SceneWidgets::LabelledButton(panel, "btn_enter", {0, -300}, {320, 90}, "btn_gold", "Enter")->onClick.Add([h] {
        if (PracticeMapUI* m = h.Get()) m->EnterPractice();
    });
    // The practice flow opens the selector.
    SceneWidgets::LabelledButton(panel, "btn_difficulty", {0, -410}, {320, 90}, "btn_grey", "Difficulty");
}

engine::Button* SelectorButton(SceneObject* box, const std::string& name, Vec2 pos, const std::string& label) {
    return SceneWidgets::LabelledButton(box, name, pos, {260, 90}, "btn_" + name, label);
}

// The words of the selector's buttons follow their looks: a dimmed arrow leads
// nowhere yet, a dimmed confirm has nothing to store.
void CaptionSelector(MapTypeSelectUI* sel, SceneObject* box) {
    // Finds the words by path, for example "btn_easier/txt" below the box. A button or label that
    // is not there is ignored. The raw box pointer is fine to capture because the lambda ends with
    // this call.
    auto caption = [box](const char* button, const std::string& text) {
        if (SceneObject* o = box->Find(std::string(button) + "/txt"))
            if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
    };
    // An image that is gone counts as not dimmed, so its button keeps the plain caption.
    auto dimmed = [](const engine::Handle<engine::Image>& img) { return img && img->color.a < 1; };
    caption("btn_easier", dimmed(sel->lBtnImg) ? "< Easier (none)" : "< Easier");
    caption("btn_harder", dimmed(sel->rBtnImg) ? "Harder > (locked)" : "Harder >");
    // The confirm button is judged by its CanvasGroup and not by its image: an alpha below 1 means
    // the shown difficulty is already the stored one.
    bool stored = sel->confirmCg && sel->confirmCg->alpha < 1;
    caption("btn_choose", stored ? "Chosen" : "Choose this difficulty");
}

// The component sits on the full-screen panel, while its texts and buttons are children of the
// box. That is why CaptionSelector is handed the box: its paths start there.
void BuildSelector(SceneObject* screen, PracticeMapUI* map) {
    SceneObject* panel = SceneWidgets::FullRect(screen, PracticeScreen::SELECTOR);
    // Dims the map and keeps taps from it.
    SceneWidgets::Picture(panel, "dim", {1920, 1080})->color = {0, 0, 0, 0.6f};
    SceneObject* box = SceneWidgets::Rect(panel, "box", {0, 0}, {1000, 720});
    SceneWidgets::Picture(box, "selector_bg", {1000, 720});
    auto* sel = panel->AddComponent<MapTypeSelectUI>();
    QuietLabel(box, "txt_title", {0, 300}, "Practice difficulty", 32);
    sel->typeText = QuietLabel(box, "txt_name", {0, 210}, "", 44);
    sel->descText = QuietLabel(box, "txt_desc", {0, 120}, "", 26);
    sel->powerDesc = QuietLabel(box, "txt_power", {0, 40}, "", 26);
    sel->mapUI = map;

    engine::Handle<MapTypeSelectUI> h(sel);
    engine::Button* easier = SelectorButton(box, "btn_easier", {-330, -90}, "< Easier");
    easier->onClick.Add([h] {
        if (MapTypeSelectUI* s = h.Get()) s->Smaller();
    });
    sel->lBtnImg = easier->Owner()->GetComponent<engine::Image>();
    engine::Button* harder = SelectorButton(box, "btn_harder", {330, -90}, "Harder >");
    harder->onClick.Add([h] {
        if (MapTypeSelectUI* s = h.Get()) s->Bigger();
    });
    sel->rBtnImg = harder->Owner()->GetComponent<engine::Image>();
    engine::Button* choose = SelectorButton(box, "btn_choose", {-160, -250}, "Choose this difficulty");
    choose->onClick.Add([h] {
        if (MapTypeSelectUI* s = h.Get()) s->Save();
    });
    // This group's alpha is what CaptionSelector reads to choose between "Chosen" and "Choose this
    // difficulty".
    sel->confirmCg = choose->Owner()->AddComponent<engine::CanvasGroup>();
    engine::Button* close = SelectorButton(box, "btn_close", {160, -250}, "Close");
    engine::ObjectRef panelRef(panel);
    // Closing only hides the panel. The object and its bindings stay, so it can be shown again
    // without a rebuild.
    close->onClick.Add([panelRef] {
        if (SceneObject* p = panelRef.Get()) p->SetActive(false);
    });
    sel->cancelBtn = close;

    engine::ObjectRef boxRef(box);
    // The captions follow the alphas as they stand when onShown is raised, so the looks have to be
    // set before that.
    sel->onShown.Add([h, boxRef] {
        if (h && boxRef) CaptionSelector(h.Get(), boxRef.Get());
    });
    panel->SetActive(false);
}

// The practice screen is the battle's to refresh after a practice battle.
void HandToBattle(PracticeMapUI* ui) {
    // Links the first BattleRoot found under the scene's roots and stops. With none there, nothing
    // is linked and nothing here tries again, so the battle has to be built before this screen.
    for (SceneObject* root : engine::Scene::Roots())
        if (auto* battle = root->GetComponentInChildren<BattleRoot>(true)) {
            battle->practiceMapUI = ui;
            return;
        }
}

}  // namespace

// "traps" gives "panel_level/panel_cards/badge_traps", a path below the screen. It must match the
// name BuildBadges puts together.
std::string PracticeScreen::BadgePath(const std::string& kind) { return std::string(COUNTS) + "/badge_" + kind; }

void SceneParts::BuildPracticeScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(PracticeScreen::SCREEN, "practice screen");
    // Without a screen nothing further is done: no template is registered and the battle gets no
    // link.
    if (!screen) return;
    engine::Templates::Register(PracticeScreen::POINT_TEMPLATE, &BuildPoint);
    SceneWidgets::Picture(screen, "practice_bg", {1920, 1080})->raycastTarget = false;

    auto* ui = screen->AddComponent<PracticeMapUI>();
    // Counted from the centre of a canvas 1920 wide, the map covers x from -960 to 400 and the
    // level panel, 560 wide at 680, covers 400 to 960. They meet without overlapping, so a change
    // to one width needs a change to the other.
    SceneObject* map = SceneWidgets::Rect(screen, PracticeScreen::MAP, {-280, -40}, {1360, 1000});
    SceneWidgets::Picture(map, "practice_map_bg", {1360, 1000})->raycastTarget = false;
    // The content is larger than the map's window by 1040 by 1000, which leaves it 520 to slide
    // sideways and 500 up or down before an edge comes into view.
    SceneObject* content = SceneWidgets::Rect(map, "content", {0, 0}, {2400, 2000});
    SceneWidgets::Picture(content, "practice_map", {2400, 2000})->raycastTarget = false;
    ui->centerTsf = content->GetComponent<engine::UiRect>();
    ui->entranceParent = SceneWidgets::FullRect(content, "points");
    ui->entranceGo = {PracticeScreen::POINT_TEMPLATE};

    QuietLabel(screen, PracticeScreen::TITLE, {-280, 500}, "Practice", 44);
    ui->progressText = QuietLabel(screen, PracticeScreen::PROGRESS, {-280, 445}, "", 28);
    // The flow binds it; the map captions it with the difficulty.
    engine::Button* back =
        SceneWidgets::LabelledButton(screen, PracticeScreen::BACK_BUTTON, {-780, 480}, {320, 90}, "btn_grey", "Back");
    // Relies on LabelledButton keeping its words in a child named "txt", as CaptionSelector does.
    ui->backBtnText = back->Owner()->Find("txt")->GetComponent<engine::Text>();

    BuildLevelPanel(screen, ui);
    engine::Handle<PracticeMapUI> h(ui);
    ui->onPicked.Add([h] {
        if (PracticeMapUI* m = h.Get()) CaptionBadges(m);
    });
    // Added after the map and the level panel, which its dimming picture has to cover.
    BuildSelector(screen, ui);

    // The role list belongs to the dungeon scene and is looked up by name. If it is not built yet,
    // selectUI is left unset and the screen is finished without it.
    if (SceneObject* list = engine::Scene::FindByName(DungeonScene::ROLE_LIST, true))
        ui->selectUI = list->GetComponent<SelectPieceRoleUI>();
    HandToBattle(ui);
    screen->SetActive(false);
}
