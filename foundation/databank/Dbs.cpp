#include "foundation/databank/Dbs.h"

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace DataBank {
namespace {
engine::Handle<Dbs>& Inst() {
    static engine::Handle<Dbs> inst;
    return inst;
}
const bool registered = (engine::World::OnReset([] { Inst().Reset(); }), true);
}  // namespace

Dbs* Dbs::inst() {
    if (Dbs* d = Inst().Get()) return d;
    engine::SceneObject* go = engine::Scene::Create("Dbs");
    go->SetPersistent(true);
    Dbs* d = go->AddComponent<Dbs>();
    Inst() = d;
    return d;
}

}  // namespace DataBank
