// The scene's roots: the three cameras, the small interface canvas, the
// message canvas with the full-screen tap blocker on top, and the large canvas
// when the message box's part has not made it.
#include "foundation/context/GameContext.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Canvas.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/roots/ScreenCamera.h"
#include "scene/roots/SceneWidgets.h"

namespace {

engine::Camera* MakeCamera(const char* name, float depth) {
    engine::SceneObject* o = engine::Scene::Create(name);
    auto* cam = o->AddComponent<engine::Camera>();
    cam->depth = depth;
    cam->MatchScreen();
    o->AddComponent<ScreenCamera>();
    return cam;
}

engine::SceneObject* MakeCanvas(const char* name, int order) {
    engine::SceneObject* o = engine::Scene::Create(name);
    o->AddComponent<engine::UiRect>();
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
}

}  // namespace

namespace SceneParts {

void BuildCameras() {
    MakeCamera(SceneNames::LOW_CAMERA, 0)->Owner()->SetTag("MainCamera");
    MakeCamera(SceneNames::CANVAS_CAMERA, 1);
    MakeCamera(SceneNames::GRAPH_CAMERA, 2);
}

void BuildCanvases() {
    MakeCanvas(SceneNames::CANVAS_SMALL, SceneNames::SMALL_ORDER);
    engine::SceneObject* msg = MakeCanvas(SceneNames::CANVAS_MSG, SceneNames::MSG_ORDER);
    // Off until a walk, a battle start or the role selection switches it on.
    engine::SceneObject* block = SceneWidgets::FullRect(msg, SceneNames::BLOCK_CLICK);
    auto* blocker = block->AddComponent<engine::ScreenBlocker>();
    blocker->color = {0, 0, 0, 0};
    blocker->raycastTarget = false;
}

// The message box's part makes the large canvas with its panels; without it
// the canvas is still there for what other parts put on it.
void EnsureLargeCanvas() {
    if (engine::Scene::FindByName(SceneNames::CANVAS_BIG, true)) return;
    engine::SceneObject* big = MakeCanvas(SceneNames::CANVAS_BIG, SceneNames::BIG_ORDER);
    if (engine::SceneObject* ctx = engine::Scene::FindByName(SceneNames::CONTEXT, true))
        if (auto* gc = ctx->GetComponent<GameContext>()) gc->canvasBig = big;
}

}  // namespace SceneParts
