/*
 * Shows how a battle ended and leads back to the screen it was started from. InstallFromScene adds
 * OriginScreens to the battle view, builds the hidden result panel and listens for the game-over
 * event. When the view comes up, OriginScreens notes which sibling screens are active; when the
 * battle ends, the event's values become an Outcome, which ResultPanel turns into lines of text.
 * The Continue button then calls ReturnToOrigin, which uses the noted screens or falls back on the
 * battle's mode.
 */
#include "scene/flows/battle/BattleResultFlow.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Button.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/roots/SceneWidgets.h"

namespace BattleResultFlow {
namespace {

// T is deduced from the fallback, so the field's type decides which type is accepted. With three
// values sent, index 3 is past the end and the fallback comes back.
template <class T>
T Arg(const vscript::EventArgs& args, size_t i, T fallback) {
    if (i >= args.size()) return fallback;
    const T* v = args[i].Get<T>();
    return v ? *v : fallback;
}

// An empty text also hides the label's object, so callers pass "" to drop a line and need no
// separate call to hide it.
void Set(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) {
        label->text = text;
        label->Owner()->SetActive(!text.empty());
    }
}

// A challenge has one title whatever the result, so the mode is tested before the result.
std::string Title(BattleType mode, BattleResult r) {
    if (mode == BattleType::Challenge) return "Challenge over";
    switch (r) {
        case BattleResult::Win: return "Victory";
        case BattleResult::Dead: return "Defeated";
        case BattleResult::RoundEnd: return "Out of rounds";
    }
    return "";
}

// Empty unless the kind has a name and the amount is positive: kind 3 with 5 gives "Won: Curse
// debris +5", while kind 2 or an amount of 0 gives nothing.
std::string RewardLine(int kind, int amount) {
    std::string name = RewardName(kind);
    return name.empty() || amount <= 0 ? "" : fmt::format("Won: {} +{}", name, amount);
}

engine::SceneObject* View(BattleRoot* root) { return root ? root->Owner()->Find(SceneNames::BATTLE_VIEW) : nullptr; }

// The screen a seam component sits on: its ancestor right under a canvas.
engine::SceneObject* ScreenOf(engine::Component* c) {
    // Climbs until the parent has no parent of its own. For canvas/board/map a component on map
    // gives board; a null component gives null.
    engine::SceneObject* o = c ? c->Owner() : nullptr;
    while (o && o->Parent() && o->Parent()->Parent()) o = o->Parent();
    return o;
}

engine::SceneObject* ModeScreen(BattleRoot* root) {
    switch (root->type()) {
        case BattleType::Practice: return ScreenOf(root->practiceMapUI.Get());
        case BattleType::Challenge: return ScreenOf(root->challengeUI.Get());
        // A dungeon battle prefers the board's screen and takes the seed-setting screen when there
        // is no board to find.
        case BattleType::Dungeon: {
            engine::SceneObject* board = ScreenOf(root->mapComp.Get());
            return board ? board : ScreenOf(root->seedSettingUI.Get());
        }
    }
    return nullptr;
}

// The labels start empty and are filled by ResultPanel::Show. The panel stays inactive until the
// game-over handler shows it.
ResultPanel* BuildPanel(engine::SceneObject* view, BattleRoot* root) {
    engine::SceneObject* panel = SceneWidgets::FullRect(view, PANEL);
    // Full-screen and opaque to taps: the board under it takes none.
    SceneWidgets::Picture(panel, "panel_result_bg", {1920, 1080})->color = {0, 0, 0, 0.8f};
    auto* ui = panel->AddComponent<ResultPanel>();
    ui->title = SceneWidgets::Label(panel, "txt_title", {0, 300}, "", 64);
    ui->progress = SceneWidgets::Label(panel, "txt_progress", {0, 190}, "", 36);
    ui->rounds = SceneWidgets::Label(panel, "txt_rounds", {0, 130}, "", 36);
    ui->record = SceneWidgets::Label(panel, "txt_record", {0, 70}, "", 36);
    ui->reward1 = SceneWidgets::Label(panel, "txt_reward_1", {0, -10}, "", 36);
    ui->reward2 = SceneWidgets::Label(panel, "txt_reward_2", {0, -70}, "", 36);
    ui->unlocked = SceneWidgets::Label(panel, "txt_unlocked", {0, -150}, "", 36);
    engine::Handle<BattleRoot> ctl(root);
    engine::Handle<ResultPanel> self(ui);
    SceneWidgets::LabelledButton(panel, CONTINUE_BUTTON, {0, -300}, {320, 90}, "btn", "Continue")
        ->onClick.Add([ctl, self] {
            ReturnToOrigin(ctl.Get());
        });
    panel->SetActive(false);
    return ui;
}

}  // namespace

Outcome Outcome::From(const vscript::EventArgs& args) {
    Outcome o;
    // The indexes are the event's value order; a value inserted in the middle would shift the ones
    // after it.
    o.result = Arg(args, 0, o.result);
    o.progress = Arg(args, 1, o.progress);
    o.roundOrLayer = Arg(args, 2, o.roundOrLayer);
    o.record = Arg(args, 3, o.record);
    o.kind1 = Arg(args, 4, o.kind1);
    o.amount1 = Arg(args, 5, o.amount1);
    o.kind2 = Arg(args, 6, o.kind2);
    o.amount2 = Arg(args, 7, o.amount2);
    o.unlocked = Arg(args, 8, o.unlocked);
    return o;
}

std::string RewardName(int kind) {
    switch (kind) {
        case 1: return "Crystal";
        case 3: return "Curse debris";
        case 4: return "Lucky coins";
        case 5: return "Magic stones";
        case 6: return "Box debris";
        default: return "";
    }
}

// Each line is set on every call, empty ones included, so nothing from an earlier battle stays on
// the panel.
void ResultPanel::Show(BattleType mode, const Outcome& o) {
    Set(title, Title(mode, o.result));
    bool challenge = mode == BattleType::Challenge;
    // Progress is a fraction, shown as a rounded whole percentage: 0.456 becomes 45.6 and reads
    // 46%.
    Set(progress, challenge ? "" : fmt::format("Progress: {}%", static_cast<int>(std::lround(o.progress * 100))));
    Set(rounds, challenge ? fmt::format("Layers climbed: {}", o.roundOrLayer)
                          : fmt::format("Rounds: {}", o.roundOrLayer));
    Set(record, o.record ? (challenge ? "New record: best layer!" : "New record: fewest rounds!") : "");
    std::string first = RewardLine(o.kind1, o.amount1);
    std::string second = RewardLine(o.kind2, o.amount2);
    // "Nothing won" appears just when both rewards are empty. If only the second exists, the first
    // line is hidden and the second keeps its place.
    Set(reward1, first.empty() && second.empty() ? "Nothing won" : first);
    Set(reward2, second);
    Set(unlocked, o.unlocked ? "Next difficulty unlocked!" : "");
}

void OriginScreens::OnEnable() {
    // Cleared before the early return, so without a canvas the list is empty and ReturnToOrigin
    // uses its fallbacks, not an older battle's screens.
    shown.clear();
    engine::SceneObject* battle = Owner()->Parent();
    engine::SceneObject* canvas = battle ? battle->Parent() : nullptr;
    if (!canvas) return;
    // Goes through the battle root's siblings, not the view's, and skips the battle root itself,
    // since showing it is not a way back.
    for (engine::SceneObject* s : canvas->Children())
        if (s != battle && s->ActiveSelf()) shown.emplace_back(s);
    // A new battle never shows the last one's result.
    if (engine::SceneObject* panel = Owner()->Find(PANEL)) panel->SetActive(false);
}

void ReturnToOrigin(BattleRoot* root) {
    engine::SceneObject* view = View(root);
    // A null root also ends here, because View passes it on as null; below this line root can be
    // used freely.
    if (!view) return;
    std::vector<engine::SceneObject*> back;
    if (auto* origin = view->GetComponent<OriginScreens>())
        for (const engine::ObjectRef& s : origin->shown)
            if (s) back.push_back(s.Get());
    // Reached with nothing noted, or when the noted screens are all gone.
    if (back.empty())
        if (engine::SceneObject* s = ModeScreen(root)) back.push_back(s);
    if (back.empty())
        if (engine::SceneObject* canvas = root->Owner()->Parent())
            if (engine::SceneObject* main = canvas->Find(SceneNames::MAIN_SCREEN)) back.push_back(main);
    if (engine::SceneObject* panel = view->Find(PANEL)) panel->SetActive(false);
    // The targets are gathered before this point, so the view is hidden with the way back already
    // chosen.
    view->SetActive(false);
    for (engine::SceneObject* s : back) s->SetActive(true);
}

bool InstallFromScene() {
    // Creation steps have not run yet (BattleRoot::inst is unset): find it.
    BattleRoot* root = nullptr;
    for (engine::SceneObject* o : engine::Scene::Roots())
        if ((root = o->GetComponentInChildren<BattleRoot>(true))) break;
    RootPreset* preset = root ? root->preset.Get() : nullptr;
    // View accepts a null root, so a scene without a battle falls through to the check below.
    engine::SceneObject* view = View(root);
    engine::SceneObject* receiver = preset ? preset->winLoseGraphAnim.Get() : nullptr;
    if (!view || !receiver) {
        engine::Log::Info("battle result flow: no battle screen in the scene");
        return false;
    }
    // Must be in place before the battle view is first shown, or that battle's origin screens
    // would go unrecorded.
    view->AddComponent<OriginScreens>();
    engine::Handle<ResultPanel> panel(BuildPanel(view, root));
    engine::Handle<BattleRoot> ctl(root);
    vscript::GraphEvents::OnCustom(receiver, BattleSceneNames::EVT_GAMEOVER, [panel, ctl](const vscript::EventArgs& a) {
        ResultPanel* p = panel.Get();
        BattleRoot* r = ctl.Get();
        if (!p || !r) return;
        p->Owner()->SetActive(true);
        // Read once and used twice: for the panel's text and for the dungeon map's result.
        const Outcome o = Outcome::From(a);
        p->Show(r->type(), o);
        // The board takes the result at once, beside the battle's own saves, so
        // a game ended on the result panel keeps the run consistent.
        if (r->type() == BattleType::Dungeon)
            if (IDungeonMap* map = r->mapComp.Get()) map->OnBattleEnd(o.result);
    });
    return true;
}

}  // namespace BattleResultFlow

void SceneParts::InstallBattleResultFlow() { BattleResultFlow::InstallFromScene(); }
