// The scene context and the objects that stand beside it from the start: the
// frame-rate fixer and the talent tests. Its references point at the roots
// built before it; the large canvas's part sets canvasBig itself.
#include "foundation/context/GameContext.h"
#include "foundation/meta/Talent.h"
#include "platform/engine/Scene.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"

namespace {
engine::ObjectRef Root(const char* name) { return engine::ObjectRef(engine::Scene::FindByName(name, true)); }

void BuildContext() {
    engine::SceneObject* context = engine::Scene::Create(SceneNames::CONTEXT);
    auto* gc = context->AddComponent<GameContext>();
    gc->blockClick = engine::ObjectRef(engine::Scene::FindByPath(std::string(SceneNames::CANVAS_MSG) + "/" +
                                                                 SceneNames::BLOCK_CLICK));
    gc->lowCamera = Root(SceneNames::LOW_CAMERA);
    gc->canvasCamera = Root(SceneNames::CANVAS_CAMERA);
    gc->graphCamera = Root(SceneNames::GRAPH_CAMERA);
    gc->canvasSmall = Root(SceneNames::CANVAS_SMALL);
    gc->canvasBig = Root(SceneNames::CANVAS_BIG);
    context->AddComponent<SetTargetFrameRate>();
    engine::Scene::Create("Talent")->AddComponent<Talent>();
}
const bool registered = GameScene::RegisterPart("context", 100, &BuildContext);
}  // namespace
