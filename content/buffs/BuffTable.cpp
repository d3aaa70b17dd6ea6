// The buff classes, under "Buffs." and the identifier of the buff table. One
// line each:
//     ContentRegistry::Register<Buffs::buff10001>("Buffs.buff10001");
#include "content/ContentTables.h"
#include "content/buffs/BonusBuffs.h"
#include "content/buffs/HealBuffs.h"
#include "content/buffs/InvincibleChance.h"
#include "content/buffs/MapEffects.h"
#include "content/buffs/MarkerBuffs.h"
#include "content/buffs/ModifierBuffs.h"
#include "content/buffs/RuneMarkBuffs.h"
#include "content/buffs/StackingBuffs.h"
#include "foundation/registry/ContentRegistry.h"

// Nothing on a line ties the type to the string, so a mismatched pair would bind one buff's name
// to another's behaviour. Keep the two in step when adding a line.
void ContentTables::RegisterBuffs() {
    using namespace Buffs;
    ContentRegistry::Register<buff10000>("Buffs.buff10000");
    // This class and the next add nothing to HealShare. They can heal different shares because the
    // share is read from the row of the buff's own id, not from the class.
    ContentRegistry::Register<buff10001>("Buffs.buff10001");
    ContentRegistry::Register<buff10002>("Buffs.buff10002");
    ContentRegistry::Register<buff10003>("Buffs.buff10003");
    ContentRegistry::Register<buff10004>("Buffs.buff10004");
    ContentRegistry::Register<buff10005>("Buffs.buff10005");
    ContentRegistry::Register<buff10006>("Buffs.buff10006");
    ContentRegistry::Register<buff10007>("Buffs.buff10007");
    ContentRegistry::Register<buff10008>("Buffs.buff10008");
    ContentRegistry::Register<buff10009>("Buffs.buff10009");
    ContentRegistry::Register<buff10010>("Buffs.buff10010");
    ContentRegistry::Register<buff10011>("Buffs.buff10011");
    ContentRegistry::Register<buff10012>("Buffs.buff10012");
    ContentRegistry::Register<buff10013>("Buffs.buff10013");
    ContentRegistry::Register<buff10014>("Buffs.buff10014");
    ContentRegistry::Register<buff10015>("Buffs.buff10015");
    ContentRegistry::Register<buff10016>("Buffs.buff10016");
    ContentRegistry::Register<buff10017>("Buffs.buff10017");
    ContentRegistry::Register<buff10018>("Buffs.buff10018");
    ContentRegistry::Register<buff10019>("Buffs.buff10019");
    ContentRegistry::Register<buff10020>("Buffs.buff10020");
    // This and the next three share EquipBonus and differ only in constructor arguments: 2 weapon
    // attack, 2 shield defence, 1 weapon durability and 1 shield durability.
    ContentRegistry::Register<buff10021>("Buffs.buff10021");
    ContentRegistry::Register<buff10022>("Buffs.buff10022");
    ContentRegistry::Register<buff10023>("Buffs.buff10023");
    ContentRegistry::Register<buff10024>("Buffs.buff10024");
    // Four variants of HealBonus follow: the first two join the hit-point event with 5 and 10, the
    // last two the stamina event with 10 and 20.
    ContentRegistry::Register<buff10025>("Buffs.buff10025");
    ContentRegistry::Register<buff10026>("Buffs.buff10026");
    ContentRegistry::Register<buff10027>("Buffs.buff10027");
    ContentRegistry::Register<buff10028>("Buffs.buff10028");
    // The marker classes have empty bodies but are registered like the others, so they can be made
    // by name; their rounds are counted by the inherited OnUse.
    ContentRegistry::Register<buff10029>("Buffs.buff10029");
    ContentRegistry::Register<buff10030>("Buffs.buff10030");
    ContentRegistry::Register<buff10031>("Buffs.buff10031");
    ContentRegistry::Register<buff10032>("Buffs.buff10032");
    ContentRegistry::Register<buff10033>("Buffs.buff10033");
    ContentRegistry::Register<buff10034>("Buffs.buff10034");
    ContentRegistry::Register<buff10035>("Buffs.buff10035");
    ContentRegistry::Register<buff10036>("Buffs.buff10036");
    ContentRegistry::Register<buff10037>("Buffs.buff10037");
    ContentRegistry::Register<buff10038>("Buffs.buff10038");
    ContentRegistry::Register<buff20000>("Buffs.buff20000");
    ContentRegistry::Register<buff30000>("Buffs.buff30000");
    ContentRegistry::Register<buff30001>("Buffs.buff30001");
    ContentRegistry::Register<buff30002>("Buffs.buff30002");
    // The map handicaps share the "Buffs." prefix. The first three replace OnUse with an empty
    // body, so the inherited round count does not run for them.
    ContentRegistry::Register<mapeffect_1>("Buffs.mapeffect_1");
    ContentRegistry::Register<mapeffect_2>("Buffs.mapeffect_2");
    ContentRegistry::Register<mapeffect_3>("Buffs.mapeffect_3");
    ContentRegistry::Register<mapeffect_4>("Buffs.mapeffect_4");
}
