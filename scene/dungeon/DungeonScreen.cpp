// The dungeon board's screen on the small canvas, hidden until the board is
// entered. The map view (a pinch-zoom scroll view) fills the screen; the
// board's cells and pieces are made into its content. Over it: the top bar,
// the board plan (the grid in words), the roles' stamina rows, the confirm
// button, the run's tools, and the detail, shop and tower panels.
#include <string>

#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MonsterDetailUI.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/tabledb/Database.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/BoardReadout.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;
using engine::TweenAnim;
using engine::Vec2;

namespace {

// Text-table rows: the tower's three rune groups.
constexpr int TEXT_RUNE_GROUP = 114;

// The object must already have a UiRect: Text below dereferences the result without a check.
engine::UiRect* RectOf(SceneObject* o) { return o->GetComponent<engine::UiRect>(); }

engine::Text* Text(SceneObject* parent, const std::string& name, Vec2 pos, const std::string& text, int size,
                   Vec2 rect = {560, 32}) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, text, size);
    RectOf(t->Owner())->size = rect;
    return t;
}

// Tints the panel's picture almost black at 85 percent opacity, so the map stays faintly visible
// behind it. Unlike the plain icons, it does not turn raycastTarget off.
engine::Image* Backdrop(SceneObject* panel, const std::string& sprite, Vec2 size) {
    engine::Image* i = SceneWidgets::Picture(panel, sprite, size);
    i->color = {0.1f, 0.1f, 0.12f, 0.85f};
    return i;
}

// Sets only the end state, full scale within 0.2 s. When it plays, and from what scale, is left to
// the code that starts it by id.
TweenAnim* Appear(SceneObject* o, const char* id) {
    auto* t = o->AddComponent<TweenAnim>();
    t->id = id;
    t->kind = TweenAnim::Kind::Scale;
    t->to = {1, 1, 1};
    t->duration = 0.2f;
    t->autoPlay = false;
    return t;
}

template <class F>
void OnClick(engine::Button* b, F fn) {
    b->onClick.Add(std::move(fn));
}

// Returns the object so that hiding can wrap its creation in one expression. Children and
// components can still be added afterwards, as BuildDetail does.
SceneObject* Hidden(SceneObject* o) {
    o->SetActive(false);
    return o;
}

// The scroll view, its window and the content the board sizes.
void BuildMapView(SceneObject* screen, DungeonMap* map) {
    // The nesting is view, window, content, then cells and pieces side by side. Cells are made
    // before pieces so that pieces, the later sibling, lie over the tiles. Both hang under the
    // content, so a scroll or a zoom moves them together.
    SceneObject* view = SceneWidgets::FullRect(screen, DungeonScene::MAP_VIEW);
    SceneObject* window = SceneWidgets::FullRect(view, DungeonScene::VIEWPORT);
    SceneObject* content = SceneWidgets::Rect(window, DungeonScene::CONTENT, {0, 0}, {1920, 1080});
    SceneObject* cells = SceneWidgets::Rect(content, DungeonScene::CELLS, {0, 0}, {1920, 1080});
    SceneObject* pieces = SceneWidgets::Rect(content, DungeonScene::PIECES, {0, 0}, {1920, 1080});
    // Neither the view nor its window takes taps of its own: a tap on a tile
    // must find nothing but the tile; drags reach the view through the tiles.
    auto* scroll = view->AddComponent<ScaleScrollRect>();
    scroll->content = RectOf(content);
    scroll->viewport = RectOf(window);
    // Clamped stops the content at its edges, so the board cannot be dragged out of the window.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The board keeps its own references to each layer, as it sizes the content and makes its
    // cells and pieces into the two parents.
    map->scrollRect = scroll;
    map->scrollRectTsf = RectOf(view);
    map->viewport = RectOf(window);
    map->scrollMap = RectOf(content);
    map->mapParent = RectOf(cells);
    map->pieceParent = RectOf(pieces);
}

void BuildTop(SceneObject* screen) {
    SceneObject* top = SceneWidgets::Rect(screen, DungeonScene::TOP, {0, 500}, {1920, 80});
    Backdrop(top, "top_bar", {1920, 80});
    Text(top, DungeonScene::TITLE, {-560, 0}, "Weekly dungeon", 30, {760, 40});
    // Left empty here: BuildPlan finds this label by its path and gives it to BoardPlan, which
    // writes the run's purse into it.
    Text(top, "txt_purse", {200, 0}, "", 22, {720, 34});
    SceneWidgets::LabelledButton(top, DungeonScene::BACK_BUTTON, {860, 0}, {160, 64}, "btn_grey", "Back");
}

void BuildPlan(SceneObject* screen, DungeonMap* map) {
    SceneObject* panel = SceneWidgets::Rect(screen, DungeonScene::PLAN, {660, 40}, {600, 840});
    Backdrop(panel, "plan_bg", {600, 840});
    auto* plan = panel->AddComponent<BoardPlan>();
    plan->board = map;
    plan->status = Text(panel, "txt_status", {0, 380}, "", 18, {580, 60});
    Text(panel, "txt_key", {0, 330},
         "Key: . road, # rock, E1 entrance without a role, R1 the role placed from entrance 1, "
         "Mw white monster (gives cards), Mx broken white, Mr red, Mg gold, Mb blue monster, "
         "F1 oatcake, F2 roast joint, F3 bonfire, S1-S4 rune stone, T tower, $ shop, B box",
         16, {580, 60});
    plan->header = Text(panel, "txt_columns", {0, 280}, "", 18, {560, 26});
    // The rows start at y 256, 24 below the column header at 280. That equals BoardPlan's default
    // rowHeight, so changing one calls for changing the other.
    SceneObject* rows = SceneWidgets::Rect(panel, "rows", {0, 256}, {560, 10});
    plan->rowsParent = rows;
    // The lookup result is used without a check, so BuildTop must have run before this and the
    // label must keep its name.
    plan->purse = screen->Find(std::string(DungeonScene::TOP) + "/txt_purse")->GetComponent<engine::Text>();
}

void BuildRoles(SceneObject* screen, DungeonMap* map) {
    SceneObject* panel = SceneWidgets::Rect(screen, DungeonScene::ROLES, {-700, -300}, {460, 360});
    Text(panel, "txt_title", {0, 150}, "Roles on the board", 22, {440, 30});
    SceneObject* rows = SceneWidgets::Rect(panel, "rows", {0, 90}, {440, 10});
    auto* stack = rows->AddComponent<StackChildren>();
    // Heads are 80 high, so a step of 90 leaves a gap of 10. Three heads stand at 90, 0 and -90 in
    // the panel, the lowest ending at -130, inside the panel's bottom edge at -180.
    stack->step = {0, -90};
    map->headParent = rows;
    // The board receives the template's name, not an object; the look comes from the builder
    // registered under it.
    map->headPrototype = {DungeonScene::HEAD};
}

void BuildConfirm(SceneObject* screen, DungeonMap* map) {
    // This function makes the controls on both sides of confirming the roles: the confirm button
    // that goes away, and the tools that come in.
    engine::Button* confirm = SceneWidgets::LabelledButton(screen, DungeonScene::CONFIRM_ROLES, {0, -460}, {320, 90},
                                                           "btn_gold", "Confirm roles");
    Appear(confirm->Owner(), "in");
    // One handle serves both the confirm and the rune listener; each copies it and checks it on a
    // tap, so neither touches a board that is gone.
    engine::Handle<DungeonMap> h(map);
    OnClick(confirm, [h] {
        if (DungeonMap* m = h.Get()) m->ConfirmRoles();
    });
    map->confirmRolesBtn = Hidden(confirm->Owner());
    // The board holds the confirm control twice: as the object to show or hide, and as the button.
    map->onRoleConfirmHideGo = confirm;

    SceneObject* tools = SceneWidgets::Rect(screen, DungeonScene::TOOLS, {-700, 380}, {460, 100});
    // The tools sit in an inner object so that the slide can use local coordinates: its target {0,
    // 0, 0} is the resting place inside the outer panel, wherever that panel stands.
    SceneObject* shown = SceneWidgets::Rect(tools, "tools", {0, 0}, {460, 100});
    auto* move = shown->AddComponent<TweenAnim>();
    move->id = "move";
    move->kind = TweenAnim::Kind::LocalMove;
    move->to = {0, 0, 0};
    move->duration = 0.3f;
    move->autoPlay = false;
    map->onRoleConfirmShowGo = shown;
    engine::Button* bag = SceneWidgets::LabelledButton(shown, "btn_card_bag", {-110, 0}, {200, 80}, "btn_bag", "Card bag");
    auto* get = bag->Owner()->AddComponent<TweenAnim>();
    get->id = "get";
    get->kind = TweenAnim::Kind::Scale;
    get->to = {1.15f, 1.15f, 1};
    get->duration = 0.15f;
    // Two Yoyo loops make a pulse: up to 1.15 in 0.15 s and back again, 0.3 s in all, so the
    // button ends at its own size.
    get->loops = 2;
    get->loopType = engine::LoopType::Yoyo;
    get->autoPlay = false;
    map->cardbagBtn = bag;
    engine::Button* rune = SceneWidgets::LabelledButton(shown, "btn_rune", {110, 0}, {200, 80}, "btn_rune", "Run rune");
    // The id here is "out", though the tween is the same growth to full scale as the "in" ones;
    // code that plays it must use this id.
    Appear(rune->Owner(), "out");
    OnClick(rune, [h] {
        if (DungeonMap* m = h.Get()) m->ShowRuneDetail();
    });
    map->runeShowBtn = Hidden(rune->Owner());

    engine::Text* none = Text(screen, DungeonScene::NO_ROLE, {0, -380}, "No role is left standing on the board", 28);
    map->emptyRolePiece = Hidden(none->Owner());
}

void BuildDetail(SceneObject* screen, DungeonMap* map) {
    SceneObject* panel = SceneWidgets::Rect(screen, DungeonScene::DETAIL, {-640, 60}, {560, 560});
    Backdrop(panel, "detail_bg", {560, 560});
    Appear(panel, "in");
    auto* ui = panel->AddComponent<MonsterDetailUI>();
    // The two title icons share one place and both start hidden, so at most one should be shown at
    // a time.
    ui->titleMonIcon = Hidden(SceneWidgets::Rect(panel, "img_title_monster", {-240, 240}, {48, 48}));
    SceneWidgets::Picture(ui->titleMonIcon.Get(), "icon_monster", {48, 48})->raycastTarget = false;
    ui->titleElemtIcon = Hidden(SceneWidgets::Rect(panel, "img_title_elemt", {-240, 240}, {48, 48}));
    SceneWidgets::Picture(ui->titleElemtIcon.Get(), "icon_elemt", {48, 48})->raycastTarget = false;
    ui->title = Text(panel, "txt_title", {0, 240}, "", 28, {420, 40});

    // The sub-panels overlap in the same space and all start hidden; the one that suits the piece
    // is to be shown alone.
    SceneObject* white = Hidden(SceneWidgets::Rect(panel, "panel_1", {0, 60}, {520, 240}));
    Text(white, "txt_what", {0, 90}, "Gift cards for whoever reaches it", 22, {500, 30});
    Text(white, "lbl_cost", {-120, 40}, "Stamina to take them:", 20, {260, 30});
    ui->giftCardCost = Text(white, "txt_cost", {120, 40}, "", 22, {120, 30});
    Text(white, "lbl_num", {-120, 0}, "Cards:", 20, {260, 30});
    ui->giftCardNum = Text(white, "txt_num", {120, 0}, "", 22, {120, 30});

    // A red monster's deck by species: a species' count shows only when it occurs.
    SceneObject* red = Hidden(SceneWidgets::Rect(panel, "panel_2", {0, 20}, {520, 380}));
    Text(red, "txt_what", {0, 170}, "Its deck, by species", 22, {500, 30});
    // The badges come from the species table, so a new row gets a badge without a change here,
    // provided its two sprites exist.
    tabledb::Table& species = tabledb::Database::Default().GetTable("魔物类型表");
    for (int i = 0, n = species.RowCount(); i < n; ++i) {
        const tabledb::Row& row = species.RowAt(i);
        const auto kind = static_cast<MonsterType>(row.Get<MonsterType>("ID"));
        // Even indices go left and odd ones right, and i / 2 is whole-number division, so each
        // pair shares a line. Index 0 lands at (-130, 130), 1 at (130, 130) and 5 at (130, 58).
        // The 36 step leaves 2 between badges that are 34 high.
        const float x = i % 2 == 0 ? -130.0f : 130.0f;
        const float y = 130.0f - 36.0f * static_cast<float>(i / 2);
        SceneObject* badge = SceneWidgets::Rect(red, "badge_" + std::to_string(static_cast<int>(kind)), {x, y}, {250, 34});
        CardCal cal;
        // Sprite names come from the numeric species ID: ID 3 gives "species_3_black" and
        // "species_3".
        cal.black = SceneWidgets::NamedSprite("species_" + std::to_string(static_cast<int>(kind)) + "_black", {30, 30});
        cal.color = SceneWidgets::NamedSprite("species_" + std::to_string(static_cast<int>(kind)), {30, 30});
        SceneObject* icon = SceneWidgets::Rect(badge, "img", {-110, 0}, {30, 30});
        auto* image = icon->AddComponent<engine::Image>();
        image->raycastTarget = false;
        // Starts as the black version; the coloured sprite is kept in cal for a species that
        // occurs in the deck.
        image->sprite = cal.black;
        cal.image = image;
        engine::Text* count = Text(badge, "txt", {0, 0}, "", 20, {220, 30});
        // The species name is a child of the count, so hiding the count hides both and leaves only
        // the black icon.
        Text(count->Owner(), "txt_species", {-40, 0}, row.Get<std::string>("name"), 18, {140, 28});
        count->Owner()->SetActive(false);
        cal.text = count;
        // The filled cal is stored last, once its image and text are set. The key is the species
        // ID, so a repeated ID in the table would replace the earlier entry and leave its badge
        // out of reach.
        ui->sprites.insert_or_assign(kind, cal);
    }

    SceneObject* other = Hidden(SceneWidgets::Rect(panel, "panel_4", {0, 40}, {520, 300}));
    ui->desc = Text(other, "txt_desc", {0, 40}, "", 22, {500, 200});

    engine::Button* close = SceneWidgets::LabelledButton(panel, "btn_close", {0, -240}, {200, 64}, "btn_grey", "Close");
    // The listener outlives this function, so it keeps a checked reference to the panel instead of
    // a raw pointer.
    engine::ObjectRef panelRef(panel);
    OnClick(close, [panelRef] {
        if (SceneObject* p = panelRef.Get()) p->SetActive(false);
    });
    ui->closeBtn = close;
    map->monsterDetailUI = ui;
    // Hidden last, once every child and reference is in place; the board opens it through
    // monsterDetailUI.
    panel->SetActive(false);
}

void BuildShop(SceneObject* screen, DungeonMap* map) {
    SceneObject* panel = SceneWidgets::Rect(screen, DungeonScene::SHOP, {0, 0}, {1400, 560});
    auto* shop = panel->AddComponent<ShopUI>();
    SceneObject* bg = SceneWidgets::Rect(panel, "bg", {0, 0}, {1400, 560});
    Backdrop(bg, "shop_bg", {1400, 560});
    // The tween is on bg, an inner object, so the opening animation scales the picture and the
    // goods while the outer panel is what gets shown and hidden.
    Appear(bg, "in");
    shop->bg = bg;
    Text(bg, "txt_title", {0, 230}, "Pedlar's cart: every good costs curse debris", 26, {900, 40});
    SceneObject* shelves = SceneWidgets::Rect(bg, "shelves", {0, 20}, {1360, 280});
    auto* stack = shelves->AddComponent<StackChildren>();
    // Slots run to the right from x -600 in steps of 200: the first at -600, the second at -400,
    // the fourth at 0.
    stack->first = {-600, 0};
    stack->step = {200, 0};
    shop->shelves = shelves;
    shop->goodsTemplate = {DungeonScene::GOODS};
    // Shop and board refer to each other: the shop gets the board here, and the board gets the
    // shop through shopUI below.
    shop->board = map;
    engine::Button* close = SceneWidgets::LabelledButton(bg, "btn_close", {0, -220}, {200, 64}, "btn_grey", "Close");
    engine::ObjectRef panelRef(panel);
    OnClick(close, [panelRef] {
        if (SceneObject* p = panelRef.Get()) p->SetActive(false);
    });
    map->shopUI = shop;
    panel->SetActive(false);
}

void BuildMagic(SceneObject* screen, DungeonMap* map) {
    SceneObject* panel = SceneWidgets::Rect(screen, DungeonScene::MAGIC, {0, 0}, {900, 480});
    Backdrop(panel, "tower_bg", {900, 480});
    Text(panel, "txt_title", {0, 190}, "Rune Tower: buy a run rune", 26, {800, 40});
    map->magicCostText = Text(panel, "txt_cost", {0, 130}, "", 22, {800, 34});
    engine::Handle<DungeonMap> h(map);
    // The three buttons stand at x -280, 0 and 280; being 260 wide, they leave gaps of 20. Their
    // captions come from text rows 114, 115 and 116.
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = SceneWidgets::LabelledButton(panel, "btn_rune_" + std::to_string(i),
                                                         {-280.0f + 280.0f * static_cast<float>(i), 0}, {260, 90},
                                                         "btn_gold", G::Content(TEXT_RUNE_GROUP + i));
        // i is captured by value, so each button keeps its own index. The board receives that
        // index, 0 to 2, and not the text row.
        OnClick(b, [h, i] {
            if (DungeonMap* m = h.Get()) m->RamMagicRune(i);
        });
    }
    engine::Button* close = SceneWidgets::LabelledButton(panel, "btn_close", {0, -180}, {200, 64}, "btn_grey", "Close");
    engine::ObjectRef panelRef(panel);
    // Closing the tower also raises an event on the graph camera, which the detail and shop panels
    // do not do. The panel, the game context and the camera are each checked, so a missing one
    // skips only its own part.
    OnClick(close, [panelRef] {
        if (SceneObject* p = panelRef.Get()) p->SetActive(false);
        if (GameContext* gc = GameContext::inst)
            if (SceneObject* cam = gc->graphCamera.Get()) vscript::GraphEvents::Raise(cam, "取消模糊", {0.1f});
    });
    map->magicUI = Hidden(panel);
}

// The black of a night at the bonfire: it falls, the role sleeps, it lifts.
void BuildBlack(SceneObject* screen, DungeonMap* map) {
    SceneObject* black = SceneWidgets::FullRect(screen, DungeonScene::BLACK);
    auto* image = SceneWidgets::Picture(black, "black", {1920, 1080});
    image->color = {0, 0, 0, 0};
    // This image covers the whole screen even while it is clear, so it must not take the pointer,
    // or no tap would reach the board.
    image->raycastTarget = false;
    auto* sleep = black->AddComponent<TweenAnim>();
    sleep->id = "sleep";
    sleep->kind = TweenAnim::Kind::Fade;
    sleep->toFloat = 1;
    sleep->duration = 0.6f;
    sleep->autoPlay = false;
    auto* wake = black->AddComponent<TweenAnim>();
    wake->id = "wake";
    wake->kind = TweenAnim::Kind::Fade;
    wake->toFloat = 0;
    wake->duration = 0.6f;
    wake->autoPlay = false;
    engine::Handle<DungeonMap> h(map);
    engine::Handle<TweenAnim> wakeRef(wake);
    // The fades form a chain, so starting sleep is enough. After 0.6 s the screen is fully black
    // and OnEatBonfire runs, so what it changes is covered; then wake lifts the black for another
    // 0.6 s and OnEatBonfireEnd follows. The two handles are checked separately, so the black
    // still lifts if the board is gone.
    sleep->onComplete.Add([h, wakeRef] {
        if (DungeonMap* m = h.Get()) m->OnEatBonfire();
        if (TweenAnim* w = wakeRef.Get()) w->Restart();
    });
    wake->onComplete.Add([h] {
        if (DungeonMap* m = h.Get()) m->OnEatBonfireEnd();
    });
    // Only sleep is handed over, since it starts wake by itself.
    map->imgBlack = sleep;
}

}  // namespace

// Builds the whole screen around one DungeonMap, which each builder fills with references to the
// parts it makes. The order matters: the map view comes first so that the panels lie over it,
// BuildTop comes before BuildPlan, which looks up the purse label, and the black comes after the
// panels so that it covers them.
void SceneParts::BuildDungeonScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(DungeonScene::SCREEN, "dungeon board");
    // Without a screen object there is nothing to attach to, so no board is built at all.
    if (!screen) return;
    SceneWidgets::Picture(screen, "dungeon_bg", {1920, 1080})->raycastTarget = false;
    auto* map = screen->AddComponent<DungeonMap>();
    BuildMapView(screen, map);
    BuildTop(screen);
    BuildPlan(screen, map);
    BuildRoles(screen, map);
    BuildConfirm(screen, map);
    BuildDetail(screen, map);
    BuildShop(screen, map);
    BuildMagic(screen, map);
    BuildBlack(screen, map);
    map->mapEnterGraphGo = SceneWidgets::Rect(screen, DungeonScene::ENTER_RECEIVER, {0, 0}, {10, 10});
    map->graphGo = screen;
    // These prototypes are template names, matched to builders by DungeonTemplates::Register.
    map->targetArrowPrototype = {DungeonScene::ARROW};
    map->targetPosPrototype = {DungeonScene::TARGET};
    map->createRolePiecePrototype = {DungeonScene::NEW_ROLE};
    map->tipTemplate = {DungeonScene::TIP};
    // The role list lives on the large canvas and is not made here, so it must exist before this
    // call; otherwise selectUI stays unset.
    if (SceneObject* list = engine::Scene::FindByName(DungeonScene::ROLE_LIST, true))
        map->selectUI = list->GetComponent<SelectPieceRoleUI>();
    // Hidden only after everything is wired, so the screen waits complete until the board is
    // entered.
    screen->SetActive(false);
}
