// The graphs' table units: registered by class name once, with the game's
// enumerations bound so enumeration ports read as the game's own types.
#include "foundation/types/Types.h"
#include "platform/vscript/UnitRegistry.h"
#include "platform/vscript/Value.h"
#include "scene/GameScene.h"
#include "tables/read/UnitSupport.h"

namespace {
void InstallTableUnits() {
    static bool done = false;
    if (done) return;
    done = true;
    vscript::Types::BindEnum<MonsterType>("MonsterType");
    vscript::Types::BindEnum<CardType>("CardType");
    vscript::Types::BindEnum<MiniCardType>("MiniCardType");
    vscript::Types::BindEnum<BuffMode>("BuffMode");
    TableUnits::Register();
}
const bool registered = GameScene::RegisterPart("flows/table units", 900, &InstallTableUnits);
}  // namespace
