// The graphs' table units: registered by class name once, with the game's
// enumerations bound so enumeration ports read as the game's own types.
#include "foundation/types/Types.h"
#include "platform/vscript/UnitRegistry.h"
#include "platform/vscript/Value.h"
#include "scene/SceneParts.h"
#include "tables/read/UnitSupport.h"

// The unit registry and the port types are process-wide and survive a world
// reset, so this runs once per process.
void SceneParts::InstallTableUnits() {
    static bool done = false;
    if (done) return;
    done = true;
    vscript::Types::BindEnum<MonsterType>("MonsterType");
    vscript::Types::BindEnum<CardType>("CardType");
    vscript::Types::BindEnum<MiniCardType>("MiniCardType");
    vscript::Types::BindEnum<BuffMode>("BuffMode");
    TableUnits::Register();
}
