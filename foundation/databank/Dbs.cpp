/*
 * Gives access to the one Dbs component, creating it on a persistent scene object when _inst is
 * empty.
 */
#include "foundation/databank/Dbs.h"

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace DataBank {

Dbs* Dbs::inst() {
    if (Dbs* d = _inst) return d;
    engine::SceneObject* go = engine::Scene::Create("Dbs");
    go->SetPersistent(true);
    Dbs* d = go->AddComponent<Dbs>();
    _inst = d;
    return d;
}

}  // namespace DataBank
