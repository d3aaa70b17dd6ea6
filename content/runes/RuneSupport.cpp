/*
 * Looks up rune and species texts in the config tables, rounds fractions for display and draws a
 * random monster kind.
 */
#include "content/runes/RuneSupport.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"

namespace RuneSupport {

std::string Name(const std::string& cls) { return ConfigRead::Get<std::string>(TABLE, cls, "name"); }

std::string Desc(const std::string& cls) { return ConfigRead::Get<std::string>(TABLE, cls, "描述"); }

double Percent(float fraction) {
    // Rounding goes through text: 0.15f times 100 is about 15.0000006, which prints as "15" and is
    // parsed back to exactly 15.
    const std::string text = fmt::format("{:.7g}", static_cast<double>(fraction) * 100.0);
    double shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    return shown;
}

std::string SpeciesName(MonsterType mt) { return ConfigRead::Get<std::string>("魔物类型表", "ID", mt, "name"); }

// The upper bound is excluded, so 0 never comes up and can mean "no kind yet".
int RamKind() { return G::Ram(1, 15); }

}  // namespace RuneSupport
