// The scene context and the objects that stand beside it from the start: the
// frame-rate fixer and the talent tests. Its references point at the roots
// built before it; the large canvas's part sets canvasBig itself. The
// context's creation steps are added here, one line each, in the order they run.
#include "foundation/cards/MonsterFilter.h"
#include "foundation/context/GameContext.h"
#include "foundation/meta/Talent.h"
#include "platform/engine/Scene.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"

namespace {
engine::ObjectRef Root(const char* name) { return engine::ObjectRef(engine::Scene::FindByName(name, true)); }
}  // namespace

void SceneParts::BuildContext() {
    engine::SceneObject* context = engine::Scene::Create(SceneNames::CONTEXT);
    auto* gc = context->AddComponent<GameContext>();
    gc->blockClick = engine::ObjectRef(engine::Scene::FindByPath(std::string(SceneNames::CANVAS_MSG) + "/" +
                                                                 SceneNames::BLOCK_CLICK));
    gc->lowCamera = Root(SceneNames::LOW_CAMERA);
    gc->canvasCamera = Root(SceneNames::CANVAS_CAMERA);
    gc->graphCamera = Root(SceneNames::GRAPH_CAMERA);
    gc->canvasSmall = Root(SceneNames::CANVAS_SMALL);
    gc->canvasBig = Root(SceneNames::CANVAS_BIG);
    // The indexes the saves' rules and the battle read, built right after the
    // saves load.
    gc->AddCreateStep("MonsterFilter.Init", &MonsterFilter::Init);
    context->AddComponent<SetTargetFrameRate>();
    engine::Scene::Create("Talent")->AddComponent<Talent>();
}
