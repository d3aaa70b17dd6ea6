/*
 * Runs every content check in turn on one Content built from the assets folder, so the checks
 * share its data and add to one problem list, which goes to the caller at the end.
 */
#include "tools/contentcheck/ContentCheck.h"

#include "tools/contentcheck/Checks.h"

namespace contentcheck {

std::vector<Problem> Check(const std::filesystem::path& assets) {
    Content c(assets);
    CheckCellsPresent(c);
    CheckNamedRows(c);
    CheckFormats(c);
    CheckRoles(c);
    CheckTalents(c);
    CheckMonsters(c);
    CheckItems(c);
    CheckBuffs(c);
    CheckRunes(c);
    CheckMaps(c);
    CheckSizes(c);
    CheckPractice(c);
    CheckChallenge(c);
    CheckSmallTables(c);
    CheckLevelEntries(c);
    // A member of a local is not moved by a plain return; without std::move the list would be
    // copied.
    return std::move(c.problems);
}

std::string Describe(const Problem& p) {
    std::string s = p.file;
    if (!p.where.empty()) s += ": " + p.where;
    return s + ": " + p.message;
}

}  // namespace contentcheck
