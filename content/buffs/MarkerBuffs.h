#pragma once
// Markers: buffs without an effect of their own. The battle tests their
// presence (the fever bonus, the two curses on dealt monsters), adds and
// removes the violence and invincibility markers with its counters, and the
// rune icon lists the battle's runes.
#include "content/buffs/BuffEffect.h"

namespace Buffs {

class buff10029 : public BuffEffect {};  // fever grows faster (challenge kills)
class buff10030 : public BuffEffect {};  // dealt monsters may lose attack
class buff10031 : public BuffEffect {};  // dealt monsters may lose hit points
class buff10037 : public BuffEffect {};  // violence
class buff10038 : public BuffEffect {};  // invincibility
class buff30000 : public BuffEffect {};  // the rune icon

}  // namespace Buffs
