// The card bag opens from the main screen (which it replaces until Back) and
// from the board's tools (over the board, which stays as it is underneath).
#include <string>

#include "dungeon/board/DungeonMap.h"
#include "foundation/login/MainUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "scene/SceneParts.h"
#include "scene/screens/CardBagScreen.h"
#include "screens/cardbag/CardBagUI.h"

namespace {

template <class T>
T* FindInScene() {
    for (engine::SceneObject* root : engine::Scene::Roots())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}

void OnClick(engine::SceneObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->onClick.Add(std::move(fn));
}

}  // namespace

void SceneParts::InstallCardBagFlow() {
    CardBagUI* bag = FindInScene<CardBagUI>();
    MainUI* main = FindInScene<MainUI>();
    if (!bag || !main) {
        engine::Log::Info(std::string("card-bag flow: no ") + (!bag ? "card-bag screen (CardBagUI)" : "main screen (MainUI)") +
                          " in the scene");
        return;
    }
    engine::ObjectRef screen(bag->Owner()), mainScreen(main->Owner());
    // The screen to show again on Back: the main screen, or none over the board.
    auto opener = std::make_shared<engine::ObjectRef>();
    OnClick(main->Owner()->Find(CardBagScreen::OPEN_BUTTON), [screen, mainScreen, opener] {
        if (!screen || !mainScreen) return;
        *opener = mainScreen;
        mainScreen->SetActive(false);
        screen->SetActive(true);
    });
    if (DungeonMap* map = FindInScene<DungeonMap>())
        if (engine::Button* b = map->cardbagBtn.Get())
            b->onClick.Add([screen, opener] {
                if (!screen) return;
                *opener = engine::ObjectRef();
                screen->SetAsLastSibling();
                screen->SetActive(true);
            });
    OnClick(bag->Owner()->Find(CardBagScreen::BACK_BUTTON), [screen, opener] {
        if (screen) screen->SetActive(false);
        if (engine::SceneObject* o = opener->Get()) o->SetActive(true);
        *opener = engine::ObjectRef();
    });
}
