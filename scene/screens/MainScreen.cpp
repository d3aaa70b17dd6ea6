// The main screen on the small canvas, shown after the login: the way to the
// talents, the community button with its badge (MainUI polls the count once a
// minute) and the developers' unlabelled code field (Cheat). It starts hidden.
#include "foundation/cheat/Cheat.h"
#include "foundation/context/GameContext.h"
#include "foundation/login/MainUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/InputField.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/screens/PracticeScreen.h"
#include "scene/roots/SceneWidgets.h"

namespace {

void BuildCommunity(engine::SceneObject* screen, MainUI* ui) {
    engine::Button* btn = SceneWidgets::LabelledButton(screen, SceneNames::COMMUNITY_BUTTON, {760, 440}, {240, 90},
                                                       "btn_community", "Community");
    engine::SceneObject* badge = SceneWidgets::Rect(btn->Owner(), SceneNames::COMMUNITY_NOTICE, {110, 35}, {40, 40});
    SceneWidgets::Picture(badge, "badge_red", {40, 40})->raycastTarget = false;
    SceneWidgets::Label(badge, "txt", {0, 0}, "new", 20);
    badge->SetActive(false);
    ui->communityNotice = engine::ObjectRef(badge);

    engine::Handle<MainUI> main(ui);
    btn->onClick.Add([main] {
        if (MainUI* m = main.Get()) m->OpenCommunityPanel();
    });
}

// Leaving asks first; the run is saved as the game quits.
void BuildQuit(engine::SceneObject* screen) {
    engine::Button* btn =
        SceneWidgets::LabelledButton(screen, SceneNames::QUIT_BUTTON, {760, 320}, {240, 90}, "btn_quit", "Quit");
    btn->onClick.Add([] {
        MsgBox::ShowNorConfirm("Leave Kestrelmoor?", "Your progress is kept for your return.",
                               [] { GameContext::QuitGame(); });
    });
}

// Nothing explains the field; it takes digits like any other field.
void BuildCheatField(engine::SceneObject* screen) {
    engine::SceneObject* field = SceneWidgets::Rect(screen, SceneNames::CHEAT_FIELD, {-760, -480}, {320, 60});
    field->AddComponent<engine::Image>()->color = {1, 1, 1, 0.05f};
    auto* input = field->AddComponent<engine::InputField>();
    input->textComponent = SceneWidgets::Label(field, "txt", {0, 0}, "", 24);
    input->characterLimit = 15;  // the longest code
    field->AddComponent<Cheat>();
}

}  // namespace

void SceneParts::BuildMainScreen() {
    engine::SceneObject* screen = SceneWidgets::SmallCanvasScreen(SceneNames::MAIN_SCREEN, "main screen");
    if (!screen) return;
    SceneWidgets::Picture(screen, "main_bg", {1920, 1080})->raycastTarget = false;
    SceneWidgets::Label(screen, "txt_title", {0, 380}, "<size=56>Kestrelmoor</size>", 56);
    auto* ui = screen->AddComponent<MainUI>();
    // The talent flow (scene/flows/talent) binds it.
    SceneWidgets::LabelledButton(screen, SceneNames::TALENTS_BUTTON, {-760, 200}, {280, 90}, "btn_talents", "Talents");
    // The weekly flow (scene/flows/weekly) binds it: it opens the weekly panel.
    SceneWidgets::LabelledButton(screen, DungeonScene::ENTER_BUTTON, {-760, 80}, {280, 90}, "btn_dungeon", "Weekly dungeon");
    // The challenge flow (scene/flows/challenge) binds it.
    SceneWidgets::LabelledButton(screen, "btn_challenge", {-760, -160}, {280, 90}, "btn_challenge", "Challenge ladder");
    SceneWidgets::LabelledButton(screen, PracticeScreen::ENTER_BUTTON, {-760, -40}, {280, 90}, "btn_practice", "Practice");
    // The card-bag flow (scene/flows/cardbag) binds it.
    SceneWidgets::LabelledButton(screen, "btn_card_bag", {-760, -280}, {280, 90}, "btn_bag", "Card bag");
    BuildCommunity(screen, ui);
    BuildQuit(screen);
    BuildCheatField(screen);
    screen->SetActive(false);
}
