// The skill classes, under the identifiers of the skill table. One line each:
//     ContentRegistry::Register<skill001>("skill001");
#include "content/ContentTables.h"
#include "foundation/registry/ContentRegistry.h"

void ContentTables::RegisterSkills() {}
