/*
 * Assembles the challenge ladder screen on the small canvas and fits the rune-stone dialog onto a
 * panel that must already stand on the large canvas's message box. BuildChallengeScreen makes one
 * ChallengeUI and passes it to the role, ladder and collection builders, which store their widgets
 * in it or link back to it. The role selection and the battle root are looked up in the scene, so
 * they have to be built earlier for those links to be made. Some buttons get a callback here,
 * while others are left for the flow graph to bind.
 */
#include "scene/screens/ChallengeScreen.h"

#include <string>

#include "battle/control/BattleRoot.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/SceneParts.h"
#include "scene/flows/FlowSupport.h"
#include "scene/roots/SceneWidgets.h"
#include "screens/challenge/ChallengeUI.h"
#include "screens/runes/ChallengeRunesUI.h"
#include "screens/runes/RuneItemUI.h"
#include "screens/runes/RuneUpUI.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

using FlowSupport::FindInScene;

// A label that keeps to its own rectangle and lets taps through to what it is on.
engine::Text* Text(SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                   int fontSize = 30) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, text, fontSize);
    // Label makes 640 by 60, which would spill over neighbouring texts in these narrow blocks, so
    // the size is replaced afterwards.
    t->Owner()->GetComponent<engine::UiRect>()->size = size;
    t->raycastTarget = false;
    return t;
}

template <class F>
engine::Button* Button(SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& label,
                       F onClick) {
    // The object's name doubles as the name of its sprite, so renaming a button also changes its
    // picture.
    engine::Button* b = SceneWidgets::LabelledButton(parent, name, pos, size, name, label);
    b->onClick.Add(std::move(onClick));
    return b;
}

// Lays the collection's cells out in rows of seven, in the order they were made.
class CellGrid : public engine::Component {
public:
    static constexpr int COLUMNS = 7;
    // The negative y step makes later rows go downwards.
    static constexpr Vec2 STEP{150, -170};

protected:
    // Places the cells again on each update, so cells added or removed at any time fall into place
    // without anyone telling the grid.
    void Update(float) override {
        SceneObject* list = Owner();
        // Centres a full row: -150 * 6 / 2 gives -450, and the seventh cell ends at 450.
        const float left = -STEP.x * (COLUMNS - 1) / 2;
        for (size_t i = 0; i < list->ChildCount(); ++i)
            if (auto* r = list->Child(i)->GetComponent<engine::UiRect>()) {
                // Index 8 gives column 1 and row 1, so that cell goes to x -300, y -85. A child
                // without a UiRect is skipped but still uses up its index, which leaves a hole in
                // the grid.
                const int col = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
                r->anchoredPosition = {left + STEP.x * col, 85 + STEP.y * row};
            }
    }
};

// A cell: its button is the whole cell; its texts say which stone it is, its
// state, the amount held and whether an upgrade can be paid now.
void BuildCell(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {140, 160};
    // This image keeps its tap setting while the icon, texts and tip above it are switched off for
    // taps, so a tap anywhere on the cell goes to the one button.
    SceneWidgets::Picture(&root, "rune_cell_bg", {140, 160});
    auto* cell = root.AddComponent<RuneItemUI>();
    SceneObject* icon = SceneWidgets::Rect(&root, "img_icon", {0, 20}, {70, 70});
    engine::Image* img = icon->AddComponent<engine::Image>();
    img->raycastTarget = false;
    cell->icon = img;
    cell->stateText = Text(&root, "txt_state", {0, -30}, {136, 34}, "", 22);
    cell->desc = Text(&root, "txt_num", {45, 60}, {50, 30}, "", 22);
    SceneObject* tip = SceneWidgets::Rect(&root, "img_up", {0, -62}, {136, 30});
    SceneWidgets::Picture(tip, "rune_up_tip", {136, 30})->raycastTarget = false;
    Text(tip, "txt", {0, 0}, {136, 30}, "upgrade ready", 20);
    // Hidden until the cell knows its stone; the reference kept in upTip lets RuneItemUI switch
    // picture and text together.
    tip->SetActive(false);
    cell->upTip = engine::ObjectRef(tip);
    engine::Handle<RuneItemUI> h(cell);
    root.AddComponent<engine::Button>()->onClick.Add([h] {
        if (RuneItemUI* c = h.Get()) c->OnClick();
    });
}

void BuildRoleBlock(SceneObject* screen, ChallengeUI* ui) {
    SceneObject* block = SceneWidgets::Rect(screen, "panel_role", {-560, 120}, {640, 420});
    SceneWidgets::Picture(block, "panel_role_bg", {640, 420})->raycastTarget = false;
    Text(block, "txt_caption", {0, 170}, {600, 40}, "Your climber", 32);
    SceneObject* head = SceneWidgets::Rect(block, "img_head", {-200, 40}, {160, 160});
    engine::Image* img = head->AddComponent<engine::Image>();
    img->raycastTarget = false;
    ui->head = img;
    // Kept as a sprite, not shown yet: it is there for ChallengeUI to put on the head image when
    // no hero is chosen.
    ui->emptyRoleHead = SceneWidgets::NamedSprite("head_empty", {160, 160});
    ui->roleName = Text(block, "txt_role_name", {100, 70}, {380, 40}, "", 32);
    ui->lv = Text(block, "txt_lv", {100, 20}, {380, 40}, "", 26);
    SceneObject* empty = SceneWidgets::Rect(block, "txt_empty", {100, 40}, {380, 80});
    auto* hint = empty->AddComponent<engine::Text>();
    hint->text = "No hero chosen yet";
    hint->fontSize = 28;
    hint->raycastTarget = false;
    // The hint covers y 0 to 80, the same area as the name and level lines, so the two should not
    // show together. Keeping the whole object lets it be switched off as one.
    ui->emptyDesc = engine::ObjectRef(empty);
    engine::Handle<ChallengeUI> h(ui);
    Button(block, "btn_role", {0, -140}, {320, 80}, "Choose hero", [h] {
        if (ChallengeUI* c = h.Get()) c->ShowSelectRoleUI();
    });
}

// Captions on the left, values on the right: the listing reads them as pairs.
void BuildLadderBlock(SceneObject* screen, ChallengeUI* ui) {
    SceneObject* block = SceneWidgets::Rect(screen, "panel_ladder", {-560, -300}, {640, 380});
    SceneWidgets::Picture(block, "panel_ladder_bg", {640, 380})->raycastTarget = false;
    Text(block, "txt_progress_caption", {-170, 140}, {280, 40}, "Climb:", 28);
    ui->progress = Text(block, "txt_progress", {150, 140}, {340, 40}, "", 28);
    // The records line has no caption of its own and so takes the full width of the block.
    ui->records = Text(block, "txt_records", {0, 80}, {600, 40}, "", 28);
    Text(block, "txt_box_caption", {-170, 20}, {280, 40}, "Box debris:", 28);
    ui->boxNum = Text(block, "txt_box_num", {150, 20}, {340, 40}, "", 28);
    // Climb is the graph's (flows/challenge); abandoning is bound here.
    SceneWidgets::LabelledButton(block, "btn_fight", {-150, -110}, {260, 80}, "btn_fight", "Climb");
    // The handle is tested at the tap, so abandoning does nothing once the screen's component is
    // gone.
    engine::Handle<ChallengeUI> h(ui);
    Button(block, "btn_clear", {150, -110}, {260, 80}, "Abandon climb", [h] {
        if (ChallengeUI* c = h.Get()) c->ClearStash();
    });
}

// The collection: fourteen cells in two rows of seven, the box and the way out.
void BuildCollection(SceneObject* screen, ChallengeUI* challenge) {
    SceneObject* panel = SceneWidgets::Rect(screen, ChallengeScreen::RUNES, {380, 0}, {1120, 760});
    // Unlike the other blocks' backgrounds, this one is not switched off for taps, so the open
    // panel covers what lies behind it.
    SceneWidgets::Picture(panel, "panel_runes_bg", {1120, 760});
    Text(panel, "txt_title", {0, 330}, {1000, 50}, "Rune stones", 40);
    Text(panel, "txt_hint", {0, 280}, {1000, 40}, "Switched-on stones lend their runes to your climbs. Tap a stone.",
         24);
    SceneObject* list = SceneWidgets::Rect(panel, "list", {0, 60}, {1080, 340});
    auto* runes = panel->AddComponent<ChallengeRunesUI>();
    // The same key under which BuildChallengeScreen registers BuildCell; the two must stay equal.
    runes->itemTemplate = {ChallengeScreen::CELL_TEMPLATE};
    runes->listParent = engine::ObjectRef(list);
    runes->challengeUI = challenge;
    // The grid sits on the list and not on the panel because it arranges its owner's children, and
    // the list is where the cells are put.
    list->AddComponent<CellGrid>();
    // Opening the box is the graph's (flows/challenge).
    SceneWidgets::LabelledButton(panel, "btn_open_box", {-200, -280}, {440, 80}, "btn_open_box",
                                 "Open a rune box (1000 box debris)");
    engine::ObjectRef self(panel);
    Button(panel, "btn_close", {300, -280}, {220, 80}, "Close", [self] {
        if (SceneObject* p = self.Get()) p->SetActive(false);
    });
    // Starts closed, independently of the screen, so opening the screen does not open the
    // collection.
    panel->SetActive(false);
}

// Closing the dialog: the panel and the message box go, and the blur lifts.
void CloseDialog(SceneObject* dialog) {
    dialog->SetActive(false);
    // The box is reached as the dialog's parent, so the dialog must stay a direct child of it.
    // Hiding the dialog alone would leave the box open and empty.
    if (SceneObject* box = dialog->Parent()) box->SetActive(false);
    // The event goes to the graph camera's object. Without a context or a camera the dialog still
    // closes and just the event is left out.
    if (GameContext* gc = GameContext::inst)
        if (SceneObject* cam = gc->graphCamera.Get())
            vscript::GraphEvents::Raise(cam, "取消模糊", {vscript::Value(0.1f)});
}

void BuildDialog() {
    SceneObject* big = engine::Scene::FindByName(SceneNames::CANVAS_BIG, true);
    // Each lookup depends on the one before, and a miss passes null down the chain, so the single
    // test below covers canvas, box and dialog alike.
    SceneObject* box = big ? big->Find(MsgBox::BOX) : nullptr;
    SceneObject* dialog = box ? box->Find(ChallengeScreen::DIALOG) : nullptr;
    if (!dialog) {
        engine::Log::Error("challenge screen: no rune-stone dialog 'panel_iteminfo' on the message box");
        return;
    }
    // The panel itself is not created here, only filled; the component and widgets are added to
    // it, so running this twice would double them.
    auto* ui = dialog->AddComponent<RuneUpUI>();
    ui->runeName = Text(dialog, "txt_name", {0, 230}, {640, 50}, "", 38);
    SceneObject* icon = SceneWidgets::Rect(dialog, "img_icon", {-250, 120}, {120, 120});
    engine::Image* img = icon->AddComponent<engine::Image>();
    img->raycastTarget = false;
    ui->icon = img;
    ui->stateText = Text(dialog, "txt_state", {60, 150}, {460, 40}, "", 28);
    ui->num = Text(dialog, "txt_num", {60, 100}, {460, 40}, "", 28);
    SceneObject* line1 = SceneWidgets::Rect(dialog, "img_line_1", {0, 50}, {640, 4});
    SceneWidgets::Picture(line1, "line", {640, 4})->raycastTarget = false;
    ui->line1 = engine::ObjectRef(line1);
    ui->desc = Text(dialog, "txt_desc", {0, 0}, {640, 80}, "", 28);
    SceneObject* line2 = SceneWidgets::Rect(dialog, "img_line_2", {0, -50}, {640, 4});
    SceneWidgets::Picture(line2, "line", {640, 4})->raycastTarget = false;
    ui->line2 = engine::ObjectRef(line2);
    ui->cost = Text(dialog, "txt_cost", {0, -100}, {640, 40}, "", 28);

    engine::Handle<RuneUpUI> h(ui);
    // The label is empty because RuneUpUI writes it through upBtnLabels.
    engine::Button* up = Button(dialog, ChallengeScreen::UP_BUTTON, {-230, -210}, {200, 80}, "", [h] {
        if (RuneUpUI* u = h.Get()) u->Up();
    });
    // Both labels are written alike; the pressed one shows only while pressed.
    ui->upBtnLabels.norText = up->Owner()->Find("txt")->GetComponent<engine::Text>();
    // Named differently from the button's own "txt" so that a search for that name still finds the
    // normal label. It fills the button's 200 by 80 area and lets taps through to it.
    engine::Text* pressed = Text(up->Owner(), "txt_pressed", {0, 0}, {200, 80}, "", 32);
    pressed->Owner()->SetActive(false);
    ui->upBtnLabels.pressText = pressed;
    ui->upBtn = engine::ObjectRef(up->Owner());
    engine::Button* sw = Button(dialog, ChallengeScreen::SWITCH_BUTTON, {0, -210}, {220, 80}, "Switch on/off", [h] {
        if (RuneUpUI* u = h.Get()) u->Active();
    });
    // Both action buttons are stored as objects, so RuneUpUI can show or hide a button together
    // with its label.
    ui->activeBtn = engine::ObjectRef(sw->Owner());
    engine::ObjectRef self(dialog);
    ui->cancelBtn = Button(dialog, ChallengeScreen::CLOSE_BUTTON, {230, -210}, {200, 80}, "Close", [self] {
        if (SceneObject* d = self.Get()) CloseDialog(d);
    });
}

}  // namespace

void SceneParts::BuildChallengeScreen() {
    SceneObject* screen = SceneWidgets::SmallCanvasScreen(ChallengeScreen::SCREEN, "challenge screen");
    if (!screen) return;
    // Registered only once the screen exists; without a small canvas the function has already
    // returned and nothing else is built, the dialog included.
    engine::Templates::Register(ChallengeScreen::CELL_TEMPLATE, &BuildCell);
    SceneWidgets::Picture(screen, "challenge_bg", {1920, 1080})->raycastTarget = false;
    auto* ui = screen->AddComponent<ChallengeUI>();
    // The graph machine sits on the screen's own object, and ChallengeUI keeps the pointer to
    // start or signal the flow.
    ui->flowMachine = screen->AddComponent<vscript::GraphMachine>();
    // Null when the role selection is not in the scene at this moment; it is not searched for
    // again here.
    ui->selectUI = FindInScene<SelectPieceRoleUI>();
    Text(screen, "txt_title", {-560, 440}, {640, 70}, "Challenge ladder", 52);
    BuildRoleBlock(screen, ui);
    BuildLadderBlock(screen, ui);
    SceneWidgets::LabelledButton(screen, ChallengeScreen::RUNES_BUTTON, {380, 440}, {300, 80}, "btn_runes",
                                 "Rune stones");
    SceneWidgets::LabelledButton(screen, ChallengeScreen::BACK_BUTTON, {800, 440}, {200, 80}, "btn_back", "Back");
    BuildCollection(screen, ui);
    // A missing dialog is logged and does not stop the build, so the ladder and the collection
    // remain usable without it.
    BuildDialog();
    // The battle refreshes the screen after a climb's battle ends or is quit.
    if (BattleRoot* root = FindInScene<BattleRoot>()) root->challengeUI = ui;
    // Switched off last, once the widgets and links are in place, so the screen stays out of sight
    // until it is opened.
    screen->SetActive(false);
}
