// The skill classes, under "Skills." and the identifier of the skill table.
// One line each:
//     ContentRegistry::Register<Skills::skill001>("Skills.skill001");
#include "content/ContentTables.h"
#include "content/skills/ActiveSkills.h"
#include "content/skills/PassiveSkills.h"
#include "foundation/registry/ContentRegistry.h"

// Pairs each class with the text key it is registered under. The compiler checks only the class,
// so a mistyped string still builds and leaves the class under the wrong key; keep the digits of
// both the same. A new skill needs its own line here, and registration has to run before a skill
// is looked up by its key.
void ContentTables::RegisterSkills() {
    using namespace Skills;
    ContentRegistry::Register<skill001>("Skills.skill001");
    ContentRegistry::Register<skill002>("Skills.skill002");
    ContentRegistry::Register<skill003>("Skills.skill003");
    ContentRegistry::Register<skill004>("Skills.skill004");
    ContentRegistry::Register<skill005>("Skills.skill005");
    ContentRegistry::Register<skill006>("Skills.skill006");
    ContentRegistry::Register<skill007>("Skills.skill007");
    ContentRegistry::Register<skill008>("Skills.skill008");
    ContentRegistry::Register<skill009>("Skills.skill009");
    ContentRegistry::Register<skill010>("Skills.skill010");
    ContentRegistry::Register<skill030>("Skills.skill030");
    ContentRegistry::Register<skill031>("Skills.skill031");
    ContentRegistry::Register<skill032>("Skills.skill032");
    ContentRegistry::Register<skill033>("Skills.skill033");
}
