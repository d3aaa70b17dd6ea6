#include <algorithm>

#include "foundation/saves/StashSave.h"
#include "foundation/tables/TableContent.h"

// The last level of a difficulty: the highest "ID" among the practice rows
// that have a level configuration for it.
int StashSave::LastPracticeLevel(int diffty) {
    const tabledb::Table& t = TableContent::Open().GetTable("关卡表");
    std::string column = "关卡配置" + std::to_string(diffty);
    int m = 0;
    for (const tabledb::Row* row : t.Rows())
        if (!row->Get<tabledb::LevelConfigRef>(column).empty()) m = std::max(m, row->Get<int32_t>("ID"));
    return m;
}
