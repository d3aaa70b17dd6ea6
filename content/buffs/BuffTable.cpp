// The buff classes, under "Buffs." and the identifier of the buff table. One
// line each:
//     ContentRegistry::Register<Buffs::buff10001>("Buffs.buff10001");
#include "content/ContentTables.h"
#include "foundation/registry/ContentRegistry.h"

void ContentTables::RegisterBuffs() {}
