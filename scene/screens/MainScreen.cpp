// The main screen on the small canvas, shown after the login: the way to every
// screen in one column, the community button with its badge (MainUI polls the count once a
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
#include "scene/screens/CardBagScreen.h"
#include "scene/screens/ChallengeScreen.h"
#include "scene/screens/PracticeScreen.h"
#include "scene/roots/SceneWidgets.h"

namespace {

// The screen's buttons, one column under the title, top to bottom. A flow
// binds each by its name (scene/flows/<screen>/); Community and Quit are bound here.
struct MenuButton {
    const char* name;
    const char* sprite;
    const char* label;
};
constexpr MenuButton MENU[] = {
    {PracticeScreen::ENTER_BUTTON, "btn_practice", "Practice"},
    {ChallengeScreen::ENTER_BUTTON, "btn_challenge", "Challenge ladder"},
    {DungeonScene::ENTER_BUTTON, "btn_dungeon", "Weekly dungeon"},
    {CardBagScreen::OPEN_BUTTON, "btn_bag", "Card bag"},
    {SceneNames::TALENTS_BUTTON, "btn_talents", "Talents"},
    {SceneNames::COMMUNITY_BUTTON, "btn_community", "Community"},
    {SceneNames::QUIT_BUTTON, "btn_quit", "Quit"},
};
constexpr engine::Vec2 MENU_BUTTON{320, 80};
constexpr float MENU_TOP = 250;   // the first button's centre, below the title
constexpr float MENU_STEP = 100;  // centre to centre: a 20-pixel gap

void BuildMenu(engine::SceneObject* screen) {
    float y = MENU_TOP;
    for (const MenuButton& b : MENU) {
        SceneWidgets::LabelledButton(screen, b.name, {0, y}, MENU_BUTTON, b.sprite, b.label);
        y -= MENU_STEP;
    }
}

engine::Button* MenuButtonNamed(engine::SceneObject* screen, const char* name) {
    return screen->Find(name)->GetComponent<engine::Button>();
}

void BindCommunity(engine::Button* btn, MainUI* ui) {
    engine::SceneObject* badge = SceneWidgets::Rect(btn->Owner(), SceneNames::COMMUNITY_NOTICE,
                                                    {MENU_BUTTON.x / 2 - 20, MENU_BUTTON.y / 2 - 5}, {40, 40});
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
void BindQuit(engine::Button* btn) {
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
    BuildMenu(screen);
    BindCommunity(MenuButtonNamed(screen, SceneNames::COMMUNITY_BUTTON), ui);
    BindQuit(MenuButtonNamed(screen, SceneNames::QUIT_BUTTON));
    BuildCheatField(screen);
    screen->SetActive(false);
}
