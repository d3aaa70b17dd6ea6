/*
 * Assembles the card-bag screen under the small canvas, wires its widgets into CardBagUI and
 * CardBagOperateUI, and leaves it switched off. BuildCardBagScreen registers BuildCell as the
 * template for one card's cell, then passes a single CardBagUI through the count, filter, sale and
 * operate builders, which fill in its fields. Taps come back through button callbacks that hold
 * handles or object references instead of raw pointers and test them first, so a callback whose
 * target is gone does nothing. The back button gets no callback here.
 */
#include "scene/screens/CardBagScreen.h"

#include <string>

#include "dungeon/board/DungeonMap.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "scene/SceneParts.h"
#include "scene/dungeon/BoardReadout.h"
#include "scene/roots/SceneWidgets.h"
#include "screens/cardbag/CardBagCardUI.h"
#include "screens/cardbag/CardBagOperateUI.h"
#include "screens/cardbag/CardBagUI.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// The pitch of the grid, not the size of a cell: BuildCell takes 10 off both sides, so a 190 by
// 150 cell leaves a gap of 10 to its neighbours.
constexpr Vec2 CELL{200, 160};
constexpr int COLUMNS = 9;

// Hands its argument back so that a part can be built, switched off and stored in one expression.
SceneObject* Hidden(SceneObject* o) {
    o->SetActive(false);
    return o;
}

engine::Image* Look(SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite) {
    engine::Image* i = SceneWidgets::Picture(SceneWidgets::Rect(parent, name, pos, size), sprite, size);
    // Pictures lie on top of tappable things; with this off, a tap on the card's picture still
    // reaches the cell's button.
    i->raycastTarget = false;
    return i;
}

// A value panel: captions before the values the cell fills, so a reader gets
// "Attack / 5".
struct PanelText {
    const char* role;  // null for a caption
    const char* name;
    const char* text;
    Vec2 pos;
};

// Files the panel and its table of value texts under the same name, so one key finds both.
// Captions get a label but no table entry: "weapon" makes four labels, yet its table holds just
// "val" and "dur". The panel starts hidden, so nothing shows until one is switched on for the
// card's kind.
void Panel(CardBagCardUI& cell, SceneObject* root, const std::string& name, std::initializer_list<PanelText> list) {
    SceneObject* panel = Hidden(SceneWidgets::Rect(root, name, {0, -10}, {180, 60}));
    cell.panels.Set(name, panel);
    engine::RefTable<std::string, engine::Text> table;
    for (const PanelText& t : list) {
        engine::Text* text = SceneWidgets::Label(panel, t.name, t.pos, t.text, t.role ? 22 : 16);
        if (t.role) table.Set(t.role, text);
    }
    // Replaces a table already stored under this name instead of merging into it.
    cell.texts.insert_or_assign(name, std::move(table));
}

// Stands in for the picture and the star badge, which a reader of the
// terminal cannot see: the card's name with its level.
std::string CardName(const CardData& d) {
    // Monsters have their own table; other card types share the second one. An id without a row
    // still gets a readable name, so id 12 becomes "#12", and with upgrade 2 it reads "#12 +2".
    // Upgrade 0 adds no suffix.
    ConfigRead::Row row = ConfigRead::GetEntity(d.type == CardType::魔物 ? "魔物表" : "道具表", d.id);
    std::string name = row ? row->Get<std::string>("name") : "#" + std::to_string(d.id);
    return d.upgrade > 0 ? name + " +" + std::to_string(d.upgrade) : name;
}

// Fills the root object of one cell. The texts start blank or at "0" and the panels hidden,
// because no card is known yet at this point; the data arrives later through CardBagCardUI.
void BuildCell(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = CELL - Vec2{10, 10};
    root.AddComponent<engine::Image>()->sprite = SceneWidgets::NamedSprite("cardbag_cell", CELL);
    auto* cell = root.AddComponent<CardBagCardUI>();
    // Both callbacks below capture this handle, not the raw pointer, because they are stored
    // outside the component and must notice when it is gone.
    engine::Handle<CardBagCardUI> self(cell);
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (CardBagCardUI* c = self.Get()) c->OnClick();
    });

    engine::Text* name = SceneWidgets::Label(&root, "txt_name", {0, 60}, "", 20);
    // Rewrites the name whenever the cell reports being shown, so a cell given another card does
    // not keep the old name. The cell, its data and the label are each tested first, as the event
    // may come without them.
    cell->onShown.Add([self, name = engine::Handle<engine::Text>(name)] {
        if (self && self->data && name) name->text = CardName(*self->data);
    });
    cell->imgs.Set("img", Look(&root, "img_card", {0, 20}, {120, 60}, "card_picture"));
    cell->imgs.Set("mode", Look(&root, "img_kind", {-80, 60}, {32, 32}, "kind_icon"));
    engine::Image* star = Look(&root, "img_star", {80, 60}, {32, 32}, "star_lv_1");
    // Zero scale in x and y makes the badge invisible while its object stays active and can still
    // be assigned through cell->star.
    star->Owner()->SetLocalScale({0, 0, 1});
    cell->star = star;

    SceneObject* badge = SceneWidgets::Rect(&root, "badge_cost", {-70, 30}, {60, 40});
    SceneWidgets::Label(badge, "lbl_cost", {0, 10}, "Cost", 14);
    cell->numText = SceneWidgets::Label(badge, "txt_cost", {0, -10}, "0", 20);

    // The role "val" comes back in several panels without a clash, since Panel makes a separate
    // table for each of them.
    Panel(*cell, &root, "monster", {{nullptr, "lbl_attack", "Attack", {-40, 10}}, {"val", "txt_attack", "0", {-40, -15}}});
    Panel(*cell, &root, "monster_elite",
          {{nullptr, "lbl_attack", "Attack", {-40, 10}},
           {"val", "txt_attack", "0", {-40, -15}},
           {nullptr, "lbl_hp", "HP", {40, 10}},
           {"hp", "txt_hp", "0", {40, -15}}});
    Panel(*cell, &root, "trap", {{nullptr, "lbl_trap", "Trap", {0, 0}}});
    Panel(*cell, &root, "item", {{"desc", "txt_desc", "", {0, 0}}});
    Panel(*cell, &root, "shield",
          {{nullptr, "lbl_defence", "Defence", {-40, 10}},
           {"val", "txt_defence", "0", {-40, -15}},
           {nullptr, "lbl_durability", "Durability", {40, 10}},
           {"dur", "txt_durability", "0", {40, -15}}});
    Panel(*cell, &root, "weapon",
          {{nullptr, "lbl_attack", "Attack", {-40, 10}},
           {"val", "txt_attack", "0", {-40, -15}},
           {nullptr, "lbl_durability", "Durability", {40, 10}},
           {"dur", "txt_durability", "0", {40, -15}}});
    Panel(*cell, &root, "heal_single", {{"desc", "txt_kind", "", {-40, 10}}, {"val", "txt_amount", "0", {-40, -15}}});
    // The kind text is filed under "descVal" here but under "desc" in heal_single; a lookup with
    // one key does not find the other.
    Panel(*cell, &root, "heal_multi",
          {{"descVal", "txt_kind", "", {-40, 10}},
           {"val", "txt_amount", "0", {-40, -15}},
           {nullptr, "lbl_rounds", "Rounds", {40, 10}},
           {"dur", "txt_rounds", "0", {40, -15}}});

    // The two backgrounds share one rectangle and both start hidden, so either can be switched on
    // behind the same attribute text.
    cell->attrBgItem = Hidden(Look(&root, "attr_bg_item", {0, -55}, {180, 30}, "attr_bg_item")->Owner());
    cell->attrBgMons = Hidden(Look(&root, "attr_bg_monster", {0, -55}, {180, 30}, "attr_bg_monster")->Owner());
    cell->textAttr = SceneWidgets::Label(&root, "txt_attrs", {0, -55}, "", 16);
    SceneObject* isNew = Hidden(SceneWidgets::Rect(&root, "badge_new", {70, 30}, {50, 24}));
    SceneWidgets::Label(isNew, "txt_new", {0, 0}, "New", 14);
    cell->isNew = isNew;
    SceneObject* select = Hidden(SceneWidgets::Rect(&root, "img_select", {0, 0}, CELL - Vec2{10, 10}));
    Look(select, "select_mark", {0, 0}, {60, 60}, "bag_select")->Owner()->SetLocalPosition({70, -40, 0});
    SceneWidgets::Label(select, "txt_select", {70, 45}, "Selected", 14);
    cell->imgSelect = select;
}

void BuildCounts(SceneObject* screen, CardBagUI* ui) {
    SceneObject* counts = SceneWidgets::Rect(screen, CardBagScreen::COUNTS, {0, 420}, {1400, 80});
    ui->numText = SceneWidgets::Label(counts, "txt_count", {-560, 10}, "", 28);
    SceneWidgets::Label(counts, "lbl_count", {-560, -25}, "team cost / rated count", 16);
    // The member pointer in each row lets the loop below store its label in a different CardBagUI
    // field.
    const struct {
        const char* caption;
        const char* name;
        float x;
        engine::Handle<engine::Text> CardBagUI::*field;
    } kinds[] = {{"Weapons", "txt_weapons", -320, &CardBagUI::weaponNumText},
                 {"Shields", "txt_shields", -160, &CardBagUI::sheildNumText},
                 {"Other cards", "txt_items", 0, &CardBagUI::itemNumText}};
    for (const auto& k : kinds) {
        // Skipping three characters drops the "txt" prefix: "txt_weapons" leaves "_weapons", which
        // gives "lbl_weapons". A new row's name therefore needs a three-letter prefix. The value
        // stands 80 to the right of its caption, so for weapons at -240 beside -320.
        SceneWidgets::Label(counts, std::string("lbl") + (k.name + 3), {k.x, 0}, k.caption, 22);
        ui->*k.field = SceneWidgets::Label(counts, k.name, {k.x + 80, 0}, "0", 24);
    }
    // What a strengthening is paid with.
    engine::Text* currency = SceneWidgets::Label(counts, "txt_currency", {420, 0}, "", 22);
    engine::Handle<engine::Text> cur(currency);
    ui->onRefreshed.Add([cur] {
        // The run is read afresh on each refresh and not captured, so a run started or loaded
        // later is picked up. Without a run or a map both amounts show as 0.
        const CacheSave* run = LocalData::cache.get();
        const int debris = run && run->map ? run->map->curseDebirs : 0;
        const int stones = run && run->map ? run->map->magicStone : 0;
        if (cur)
            cur->text = "Curse Debris " + std::to_string(debris) + " · Magic Stones " + std::to_string(stones);
    });
}

void BuildFilters(SceneObject* screen, CardBagUI* ui) {
    SceneObject* filters = SceneWidgets::Rect(screen, CardBagScreen::FILTERS, {0, 340}, {900, 80});
    ui->selectSp = SceneWidgets::NamedSprite(CardBagScreen::SELECT_SPRITE, {200, 70});
    ui->unselectSp = SceneWidgets::NamedSprite(CardBagScreen::UNSELECT_SPRITE, {200, 70});
    const struct {
        CardBagFilterType type;
        const char* name;
        const char* label;
    } list[] = {{CardBagFilterType::Weapon, "btn_filter_weapons", "Show weapons"},
                {CardBagFilterType::Sheild, "btn_filter_shields", "Show shields"},
                {CardBagFilterType::Item, "btn_filter_items", "Show other cards"}};
    engine::Handle<CardBagUI> h(ui);
    // The centres fall at -300, 0 and 300; with buttons 260 wide that leaves 40 between them.
    float x = -300;
    for (const auto& f : list) {
        engine::Button* b =
            SceneWidgets::LabelledButton(filters, f.name, {x, 0}, {260, 70}, CardBagScreen::UNSELECT_SPRITE, f.label);
        // Copied out of the loop's row as a plain number, because the callback outlives the local
        // list.
        const int idx = static_cast<int>(f.type);
        b->onClick.Add([h, idx] {
            if (CardBagUI* u = h.Get()) u->FilterCardsByEnumIdx(idx);
        });
        // Pairs the button's image with its filter type, so CardBagUI can tell which image belongs
        // to which filter. All three start with the unselected sprite.
        ui->imgs.push_back({f.type, b->Owner()->GetComponent<engine::Image>()});
        x += 300;
    }
}

// The panel itself stays active; its text, line and button are hidden one by one, so discard mode
// has to switch on each of the three.
void BuildSale(SceneObject* screen, CardBagUI* ui) {
    SceneObject* sale = SceneWidgets::Rect(screen, CardBagScreen::SALE, {0, -440}, {1400, CardBagUI::NORMAL_HEIGHT / 5});
    ui->saleGo = sale->GetComponent<engine::UiRect>();
    ui->saleText = Hidden(
        SceneWidgets::Label(sale, "txt_sale", {-300, 0}, "Over the rated count: pick cards to discard", 24)->Owner());
    ui->saleLine = Hidden(Look(sale, "img_sale_line", {0, 40}, {1400, 4}, "divider")->Owner());
    engine::Button* discard = SceneWidgets::LabelledButton(sale, "btn_discard", {400, 0}, {260, 70}, "btn_red", "");
    // The button is made with an empty label, and its text is handed to CardBagUI to be written
    // there.
    ui->delBtnText = discard->Owner()->Find("txt")->GetComponent<engine::Text>();
    engine::Handle<CardBagUI> h(ui);
    discard->onClick.Add([h] {
        if (CardBagUI* u = h.Get()) u->RmCards();
    });
    ui->saleBtn = Hidden(discard->Owner());
}

void BuildOperate(SceneObject* screen, CardBagUI* bag) {
    SceneObject* panel = Hidden(SceneWidgets::Rect(screen, CardBagScreen::OPERATE, {0, 0}, {600, 500}));
    // Look switches taps off, so they are switched on again here: the background has to catch taps
    // that would otherwise land on the cells behind the panel.
    Look(panel, "operate_bg", {0, 0}, {600, 500}, "operate_bg")->raycastTarget = true;
    auto* ui = panel->AddComponent<CardBagOperateUI>();
    ui->cardBagUI = bag;
    ui->cardName = SceneWidgets::Label(panel, "txt_name", {0, 200}, "", 28);
    ui->num = SceneWidgets::Label(panel, "txt_count", {0, 150}, "", 22);
    ui->img = Look(panel, "img_card", {0, 60}, {160, 120}, "card_picture");
    ui->type = Look(panel, "img_kind", {-200, 200}, {40, 40}, "kind_icon");
    ui->nextUpDesc = SceneWidgets::Label(panel, "txt_next", {0, -60}, "", 22);
    engine::Button* up = SceneWidgets::LabelledButton(panel, "btn_strengthen", {-140, -180}, {240, 70}, "btn_gold", "Strengthen");
    ui->up.norText = up->Owner()->Find("txt")->GetComponent<engine::Text>();
    // One label serves both states, so whatever is written to either field lands on the same text.
    ui->up.pressText = ui->up.norText;
    engine::Handle<CardBagOperateUI> h(ui);
    up->onClick.Add([h] {
        if (CardBagOperateUI* u = h.Get()) u->Strengthen();
    });
    engine::Button* cancel = SceneWidgets::LabelledButton(panel, "btn_cancel", {140, -180}, {240, 70}, "btn_grey", "Close");
    ui->cancelBtn = cancel;
    engine::ObjectRef ref(panel);
    cancel->onClick.Add([ref] {
        if (ref) ref->SetActive(false);
    });
    bag->operateUI = ui;
}

// Searches the roots in order and returns the first component found, or null, which the caller has
// to handle.
template <class T>
T* FindInScene() {
    for (SceneObject* root : engine::Scene::Roots())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}

}  // namespace

void SceneParts::BuildCardBagScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(CardBagScreen::SCREEN, "card bag");
    if (!screen) return;
    // The key must be the one given to itemPrototype below, or the bag would have no builder for
    // its cells.
    engine::Templates::Register(CardBagScreen::CELL_TEMPLATE, &BuildCell);
    // Opaque over the screen below, so taps stay on the bag.
    SceneWidgets::Picture(screen, "cardbag_bg", {1920, 1080});
    SceneWidgets::Label(screen, "txt_title", {-760, 480}, "Card bag", 40);
    SceneWidgets::Label(screen, "txt_hint", {200, 480},
                        "Tap a weapon or a shield to strengthen it; over the rated count, tap cards to discard.", 20);
    auto* ui = screen->AddComponent<CardBagUI>();
    BuildCounts(screen, ui);
    BuildFilters(screen, ui);
    SceneObject* cards = SceneWidgets::Rect(screen, CardBagScreen::CARDS, {0, -20}, {CELL.x * COLUMNS, 640});
    auto* grid = cards->AddComponent<StackChildren>();
    // Centres the columns on the panel: -200 * 8 / 2 puts the first at -800 and the ninth at 800.
    // Rows start at y 240 and go down by 160, so the second stands at 80.
    grid->first = {-CELL.x * (COLUMNS - 1) / 2, 240};
    grid->step = {CELL.x, 0};
    grid->perLine = COLUMNS;
    grid->lineStep = {0, -CELL.y};
    ui->content = cards;
    ui->itemPrototype = {CardBagScreen::CELL_TEMPLATE};
    ui->emptyText = Hidden(SceneWidgets::Label(screen, CardBagScreen::EMPTY, {0, 0}, "The bag is empty", 28)->Owner());
    BuildSale(screen, ui);
    SceneWidgets::LabelledButton(screen, CardBagScreen::BACK_BUTTON, {760, 480}, {200, 70}, "btn_grey", "Back");
    BuildOperate(screen, ui);
    // The link is optional: with no board in the scene, ui->map keeps its initial value.
    if (DungeonMap* map = FindInScene<DungeonMap>()) ui->map = map;
    screen->SetActive(false);
}
