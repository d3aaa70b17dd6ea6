/*
 * Builds the text of a rune icon from the buff table's row, the species name and the value; an
 * unset id is looked up as an empty string.
 */
#include "content/buffs/RuneMarkBuffs.h"

#include "content/runes/RuneSupport.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/tables/ConfigRead.h"

namespace Buffs {

std::string RuneMark::GetDesc(Buff& buff) {
    const std::string kind = RuneSupport::SpeciesName(static_cast<MonsterType>(mtVal));
    return TextFormat::Format(ConfigRead::Get<std::string>("BUFF表", buff.id.value_or(""), "描述"), {kind, val});
}

}  // namespace Buffs
