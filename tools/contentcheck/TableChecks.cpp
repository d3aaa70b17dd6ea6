// Tables as a whole: every cell spelled out, and the small tables' bounds.
#include "tools/contentcheck/Checks.h"

#include "foundation/tables/NamedIdentifiers.h"
#include "foundation/tables/TableSchema.h"

namespace contentcheck {

// The packer fills an absent cell with its kind's default; authored rows
// spell every column out, so a forgotten cell never reads as a silent zero.
void CheckCellsPresent(Content& c) {
    for (const auto& schema : TableSchema::Tables()) {
        const std::string name(schema.name);
        const Table& t = c.Tab(name);
        for (size_t i = 0; i < t.rows.size(); ++i)
            for (const auto& col : schema.columns)
                if (!t.rows[i].contains(std::string(col.name)))
                    c.Bad(name, i, "has no cell for the column " + std::string(col.name));
    }
}

void CheckSmallTables(Content& c) {
    for (size_t i = 0; i < c.Tab("等级经验表").rows.size(); ++i)
        if (Num(c.Tab("等级经验表").rows[i], "经验值") < 1) c.Bad("等级经验表", i, "经验值 must be 1 or more");
    for (size_t i = 0; i < c.Tab("道具类型表").rows.size(); ++i)
        if (IntOr0(c.Tab("道具类型表").rows[i], "体力消耗") < 0) c.Bad("道具类型表", i, "体力消耗 must not be negative");
    const Table& titles = c.Tab("冒险文字表");
    if (static_cast<int>(titles.rows.size()) < NamedIdentifiers::kWeeklyTitles)
        c.Report(titles.file, "", "holds " + std::to_string(titles.rows.size()) + " titles; the weekly panel needs one per week, at least " +
                                    std::to_string(NamedIdentifiers::kWeeklyTitles));
    for (size_t i = 0; i < titles.rows.size(); ++i)
        if (Str(titles.rows[i], "name").empty()) c.Bad("冒险文字表", i, "the title is empty");
}

}  // namespace contentcheck
