// The loading overlay's template: a full-screen blocker, the filled bar and
// the per-cent text.
#include "foundation/context/LoadingUI.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scene/SceneParts.h"

namespace {
// Fills the root object it is given, making one child for the bar and one for the text.
void BuildLoading(engine::SceneObject& root) {
    auto* rect = root.AddComponent<engine::UiRect>();
    // Anchors from corner to corner with a size of zero stretch the rect over its whole parent,
    // whatever the resolution. A size other than zero would add to that.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->size = {0, 0};
    // Its raycastTarget is not switched off as the bar's is: this image is what keeps taps from
    // the screen below.
    auto* blocker = root.AddComponent<engine::Image>();
    blocker->color = {0, 0, 0, 0.6f};

    engine::SceneObject* barObj = engine::Scene::Create("bar", &root);
    barObj->AddComponent<engine::UiRect>()->size = {600, 24};
    auto* bar = barObj->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->raycastTarget = false;

    engine::SceneObject* textObj = engine::Scene::Create("txt_progress", &root);
    textObj->AddComponent<engine::UiRect>()->anchoredPosition = {0, -40};
    auto* text = textObj->AddComponent<engine::Text>();
    text->fontSize = 28;

    // Added last, when the bar and text it has to point to exist.
    auto* ui = root.AddComponent<LoadingUI>();
    ui->bar = bar;
    ui->progress = text;
}
}  // namespace

// Has to run before the overlay is first created by its template name.
void SceneParts::RegisterLoadingTemplate() { engine::Templates::Register(LoadingUI::TEMPLATE, &BuildLoading); }
