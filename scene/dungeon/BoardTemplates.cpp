// The templates the board makes its pieces, tiles, stamina rows, shop slots,
// role rows and effects from. Every look the code shows or hides by name is a
// child here; a piece's and a tile's tap area is smaller than its picture, so
// that neighbouring tiles, which overlap in the drawing, never take each
// other's taps.
#include <string>

#include "dungeon/pieces/ElemtNotice.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/pieces/PieceHead.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/helpers/SceneComponents.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/dungeon/BoardReadout.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/dungeon/DungeonTemplates.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// A tap area of the piece and the tile: clear, but it takes the pointer.
constexpr Vec2 HIT{130, 70};

// Makes a picture child that never takes the pointer, so taps on it go to whatever button lies in
// the same place. With shown false the child starts inactive, ready for code that switches looks
// by name. Callers that need the object rather than the image go through Owner().
engine::Image* Look(SceneObject* parent, const std::string& name, const std::string& sprite, Vec2 size,
                    Vec2 pos = {0, 0}, bool shown = true) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, size);
    engine::Image* i = SceneWidgets::Picture(o, sprite, size);
    i->raycastTarget = false;
    o->SetActive(shown);
    return i;
}

// The label starts empty: either a caption component fills it later, or the caller sets text at
// once for a fixed word such as "stamina".
engine::Text* Caption(SceneObject* parent, const std::string& name, Vec2 pos, int size, Vec2 rect = {320, 34}) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, "", size);
    t->Owner()->GetComponent<engine::UiRect>()->size = rect;
    return t;
}

// With autoPlay off, the tween does nothing until other code starts it. The id tells apart tweens
// that share an object.
engine::TweenAnim* Tween(SceneObject* o, const char* id, engine::TweenAnim::Kind kind, engine::Vec3 to, float seconds) {
    auto* t = o->AddComponent<engine::TweenAnim>();
    t->id = id;
    t->kind = kind;
    t->to = to;
    t->duration = seconds;
    t->autoPlay = false;
    return t;
}

// The piece's own button: a tap picks it. Its caption says what the piece is.
void PickButton(SceneObject& root, Piece* piece, PieceCaption* caption) {
    // The hit area spans y -35 to 35 around the piece, while an act mark, centred at 92 and 44
    // high, starts at 70. Picking and acting therefore never compete for the same tap.
    SceneObject* pick = SceneWidgets::Rect(&root, "btn_pick", {0, 0}, HIT);
    SceneWidgets::Picture(pick, "piece_hit", HIT)->color = {1, 1, 1, 0};
    auto* button = pick->AddComponent<engine::Button>();
    caption->pickLabel = Caption(pick, "txt", {0, -44}, 18, {420, 30});
    // The listener holds a handle and checks it on each tap, so it does nothing once the piece is
    // gone. A raw pointer would dangle.
    engine::Handle<Piece> h(piece);
    button->onClick.Add([h] {
        if (Piece* p = h.Get()) p->OnClick();
    });
}

// A reach mark that is also the button of what the picked role can do with the piece.
SceneObject* ActMark(SceneObject* parent, Piece* piece, PieceCaption* caption, bool fight) {
    // BuildPoint looks this object up by the name "img_jh", so the name has to match in both
    // places.
    SceneObject* mark = SceneWidgets::Rect(parent, "img_jh", {0, 92}, {260, 44});
    SceneWidgets::Picture(mark, "reach_mark", {260, 44});
    auto* button = mark->AddComponent<engine::Button>();
    engine::Handle<Piece> h(piece);
    // fight is fixed when the mark is built: chess pieces try to enter battle, point pieces run
    // their element's action.
    button->onClick.Add([h, fight] {
        if (Piece* p = h.Get()) fight ? p->TryEnterBattle() : p->OnElemtClick();
    });
    // A template can hold several marks, two on a chess piece and four on a point, so each one
    // adds its label to the list and PieceCaption can write them all.
    caption->actLabels.push_back(Caption(mark, "txt", {0, 0}, 18, {260, 34}));
    mark->SetActive(false);
    return mark;
}

// Builds the template for pieces that can be fought. Piece and PieceCaption are added before any
// child, because ActMark and PickButton store their parts in them. The intact look sits under
// img_role and the broken one under img_destory, each with its own act mark, so switching looks
// also switches the button.
void BuildChess(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {160, 160};
    auto* piece = root.AddComponent<Piece>();
    auto* caption = root.AddComponent<PieceCaption>();
    SceneObject* panel = SceneWidgets::Rect(&root, "panel", {0, 0}, {160, 160});
    Look(panel, "img_shadow", "chess_shadow", {120, 40}, {0, -50});
    SceneObject* role = SceneWidgets::Rect(panel, "img_role", {0, 0}, {160, 160});
    piece->img = Look(role, "img_piece", "chess_piece", {120, 150}, {0, 20});
    // A hop: up and back down.
    engine::TweenAnim* up = Tween(piece->img->Owner(), "up", engine::TweenAnim::Kind::LocalMove, {0, 12, 0}, 0.15f);
    // Relative makes 12 an offset from where the picture rests: it goes from y 20 to 32 and,
    // through the second Yoyo loop, back to 20, taking 0.3 s in all. As an absolute target, 12
    // would pull it down instead.
    up->relative = true;
    up->loops = 2;
    up->loopType = engine::LoopType::Yoyo;
    Look(role, "img_jiantou", "pick_arrow", {40, 40}, {0, 140}, false);
    SceneObject* mark = ActMark(role, piece, caption, true);
    // Which act the mark offers: fight (1), gifts (2), trade (3).
    for (int i = 1; i <= 3; ++i) Look(mark, "img_" + std::to_string(i), "reach_mark_" + std::to_string(i), {36, 36}, {-110, 0}, false);
    // Starts hidden, with img_role as the look shown at first.
    SceneObject* broken = SceneWidgets::Rect(panel, "img_destory", {0, 0}, {160, 160});
    SceneWidgets::Picture(broken, "chess_broken", {120, 150})->raycastTarget = false;
    ActMark(broken, piece, caption, true);
    broken->SetActive(false);
    // The tween scales panel and not the root, so the pick button, a child of the root, does not
    // shrink with the picture.
    Tween(panel, "dead", engine::TweenAnim::Kind::Scale, {0, 0, 1}, 0.6f);
    PickButton(root, piece, caption);
}

// A kind's panel of the point template, with its pick arrow and its act mark.
SceneObject* KindPanel(SceneObject& root, Piece* piece, PieceCaption* caption, MapCellType kind, const std::string& name,
                       const std::string& sprite) {
    // All kinds of point share one template: each gets a hidden panel here, recorded in
    // piece->panels, so a piece can show the one that matches its cell.
    SceneObject* panel = SceneWidgets::Rect(&root, name, {0, 0}, {160, 160});
    // Without a sprite name the panel gets no picture and the kind gets no entry in piece->imgs,
    // so a reader of imgs must allow for a missing kind.
    if (!sprite.empty()) {
        engine::Image* picture = SceneWidgets::Picture(panel, sprite, {120, 120});
        picture->raycastTarget = false;
        piece->imgs.insert_or_assign(kind, engine::Handle<engine::Image>(picture));
    }
    Look(panel, "img_jiantou", "pick_arrow", {40, 40}, {0, 120}, false);
    ActMark(panel, piece, caption, false);
    piece->panels.insert_or_assign(kind, engine::ObjectRef(panel));
    panel->SetActive(false);
    return panel;
}

void BuildPoint(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {160, 160};
    auto* piece = root.AddComponent<Piece>();
    auto* caption = root.AddComponent<PieceCaption>();
    SceneObject* food = KindPanel(root, piece, caption, MapCellType::Food, "food", "");
    // The food pictures share one place and all start hidden, so one has to be switched on for the
    // food to be seen.
    for (int i = 1; i <= 3; ++i) Look(food, "food_" + std::to_string(i), "food_" + std::to_string(i), {110, 110}, {0, 10}, false);
    // Rice and bone are walked to (1), the bonfire is slept at (2).
    SceneObject* eat = food->Find("img_jh");
    // These icons hang under the act mark that KindPanel made, so the food panel must be built
    // before Find runs. At x -110 and 36 wide, an icon reaches to -128, just inside the mark's
    // left edge at -130.
    Look(eat, "img_1", "reach_walk", {36, 36}, {-110, 0}, false);
    Look(eat, "img_2", "reach_sleep", {36, 36}, {-110, 0}, false);
    KindPanel(root, piece, caption, MapCellType::Rune, "stone", "rune_stone");
    KindPanel(root, piece, caption, MapCellType::Magic, "tower", "magic_tower");
    SceneObject* box = KindPanel(root, piece, caption, MapCellType::Box, "panel_box", "box_closed");
    auto* out = Tween(box, "out", engine::TweenAnim::Kind::Fade, {}, 0.5f);
    // A fade takes its target from toFloat, which is why the vector passed to Tween is empty.
    out->toFloat = 0;
    // The flag hangs on the root and not in a kind's panel, so it can show while every panel is
    // hidden.
    Look(&root, "img_start", "entrance_flag", {80, 100}, {0, 20}, false);
    PickButton(root, piece, caption);
}

void BuildTile(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {MapCell::width, MapCell::height};
    auto* cell = root.AddComponent<MapCell>();
    auto* caption = root.AddComponent<CellCaption>();
    SceneObject* picture = SceneWidgets::Rect(&root, "img_map", {0, 0}, {MapCell::width, MapCell::height});
    auto* image = picture->AddComponent<engine::Image>();
    // The picture fills the whole cell size, and neighbours overlap, so it must not take taps.
    // Only the smaller hit child below does.
    image->raycastTarget = false;
    // No sprite is set here; the cell gets its picture through mapImg.
    cell->mapImg = image;
    SceneObject* hit = SceneWidgets::Rect(&root, "hit", {0, 0}, {140, 74});
    SceneWidgets::Picture(hit, "tile_hit", {140, 74})->color = {1, 1, 1, 0};
    caption->label = Caption(&root, "txt", {0, -20}, 16, {200, 26});
}

void BuildHead(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {440, 80};
    auto* head = root.AddComponent<PieceHead>();
    head->bgOnSelect = SceneWidgets::NamedSprite("head_bg_selected", {440, 80});
    head->bgUnselect = SceneWidgets::NamedSprite("head_bg", {440, 80});
    auto* bg = root.AddComponent<engine::Image>();
    // A head starts unselected. Both sprites are kept on PieceHead so that selecting can swap them
    // on bg.
    bg->sprite = head->bgUnselect;
    head->bg = bg;
    auto* button = root.AddComponent<engine::Button>();
    engine::Handle<PieceHead> h(head);
    button->onClick.Add([h] {
        if (PieceHead* p = h.Get()) p->OnClick();
    });
    head->head = Look(&root, "img_head", "head_portrait", {64, 64}, {-180, 0});
    head->nameText = Caption(&root, "txt_name", {-40, 16}, 22, {220, 30});
    Caption(&root, "lbl_stamina", {-40, -18}, 18, {220, 26})->text = "stamina";
    engine::Image* bar = Look(&root, "bar", "stamina_bar", {120, 16}, {110, -18});
    // Filled draws a fraction of the sprite, so the bar can show less stamina while its rect stays
    // 120 wide.
    bar->type = engine::Image::Type::Filled;
    head->bar = bar;
    head->actText = Caption(&root, "txt_action", {110, 14}, 22, {120, 30});
}

void BuildRoleRow(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {560, 90};
    SceneWidgets::Picture(&root, "role_row_bg", {560, 90});
    auto* row = root.AddComponent<SelectPieceRoleName>();
    // The button is kept on the row as well as wired here, so the row's own code can reach it.
    row->button = root.AddComponent<engine::Button>();
    engine::Handle<SelectPieceRoleName> h(row);
    row->button->onClick.Add([h] {
        if (SelectPieceRoleName* r = h.Get()) r->OnPick();
    });
    row->head = Look(&root, "img_head", "role_portrait", {72, 72}, {-230, 0});
    row->roleName = Caption(&root, "txt_name", {-60, 18}, 24, {260, 32});
    row->lv = Caption(&root, "txt_lv", {-60, -20}, 20, {260, 28});
    Caption(&root, "lbl_stamina", {150, 18}, 18, {160, 26})->text = "stamina";
    row->jumpTimesText = Caption(&root, "txt_stamina", {150, -16}, 22, {160, 30});
}

void BuildGoods(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {220, 260};
    SceneWidgets::Picture(&root, "goods_slot", {220, 260});
    auto* item = root.AddComponent<GoodsItem>();
    auto* caption = root.AddComponent<GoodsCaption>();
    auto* button = root.AddComponent<engine::Button>();
    engine::Handle<GoodsItem> h(item);
    button->onClick.Add([h] {
        if (GoodsItem* g = h.Get()) g->Buy();
    });
    item->img = Look(&root, "img", "goods_picture", {120, 120}, {0, 40});
    caption->label = Caption(&root, "txt_name", {0, -50}, 18, {210, 30});
    SceneObject* price = SceneWidgets::Rect(&root, "price", {0, -100}, {200, 40});
    item->priceText = Caption(price, "txt_price", {-60, 0}, 20, {60, 30});
    Caption(price, "lbl_currency", {30, 0}, 18, {130, 30})->text = "curse debris";
    // The number and the currency word share this parent, so the price can be hidden as one while
    // the picture and name stay.
    item->priceGo = price;
}

// A mark that shrinks away by itself.
engine::Templates::Builder Effect(const std::string& sprite, float seconds) {
    // The builder runs after Effect has returned, so it captures sprite and seconds by value;
    // references would dangle.
    return [sprite, seconds](SceneObject& root) {
        root.AddComponent<engine::UiRect>()->size = {120, 80};
        SceneWidgets::Picture(&root, sprite, {120, 80})->raycastTarget = false;
        // With 0 seconds no ScaleToDestroy is added: the target arrow, registered with 0, stays
        // until other code removes it, while the 0.6 s target mark removes itself.
        if (seconds > 0) root.AddComponent<ScaleToDestroy>()->dur = seconds;
    };
}

void BuildTip(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {64, 64};
    auto* notice = root.AddComponent<ElemtNotice>();
    auto* image = root.AddComponent<engine::Image>();
    image->raycastTarget = false;
    // The image has no sprite yet; the notice reaches it through img.
    notice->img = image;
    root.AddComponent<ScaleToDestroy>()->dur = 1.0f;
}

}  // namespace

// Ties each template name to its builder. The screen hands the same DungeonScene constants to the
// board as prototypes, so a name used there needs an entry here before the board makes anything
// from it.
void DungeonTemplates::Register() {
    engine::Templates::Register(DungeonScene::CHESS, &BuildChess);
    engine::Templates::Register(DungeonScene::POINT, &BuildPoint);
    engine::Templates::Register(DungeonScene::TILE, &BuildTile);
    engine::Templates::Register(DungeonScene::HEAD, &BuildHead);
    engine::Templates::Register(DungeonScene::ROLE_ROW, &BuildRoleRow);
    engine::Templates::Register(DungeonScene::GOODS, &BuildGoods);
    engine::Templates::Register(DungeonScene::ARROW, Effect("target_arrow", 0));
    engine::Templates::Register(DungeonScene::TARGET, Effect("target_pos", 0.6f));
    engine::Templates::Register(DungeonScene::NEW_ROLE, Effect("new_role", 0.8f));
    engine::Templates::Register(DungeonScene::TIP, &BuildTip);
}

void SceneParts::RegisterDungeonTemplates() { DungeonTemplates::Register(); }
