// The scene context and the objects that stand beside it from the start: the
// frame-rate fixer and the talent tests. The canvases and cameras it refers to
// are filled in by the parts that build them.
#include "foundation/context/GameContext.h"
#include "foundation/meta/Talent.h"
#include "platform/engine/Scene.h"
#include "scene/GameScene.h"

namespace {
void BuildContext() {
    engine::SceneObject* context = engine::Scene::Create("GameContext");
    context->AddComponent<GameContext>();
    context->AddComponent<SetTargetFrameRate>();
    engine::Scene::Create("Talent")->AddComponent<Talent>();
}
const bool registered = GameScene::RegisterPart("context", 100, &BuildContext);
}  // namespace
