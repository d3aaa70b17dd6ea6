#include "foundation/tables/ConfigRead.h"

tabledb::Table& ConfigRead::TableOf(std::string_view tname) { return TableContent::Open().GetTable(tname); }

void ConfigRead::LogMissing(std::string_view tname, std::string_view key, std::string_view keyText,
                            std::string_view field) {
    engine::Log::Info(fmt::format("get field from '{}' fail, where {} = '{}', field is '{}'", tname, key, keyText, field));
}

// Look-ups walk the table from its first row: tables are small and have no index.
ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, std::string_view id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField("ID");
    f.Require<std::string>();
    for (int i = 0, n = t.RowCount(); i < n; ++i)
        if (f.TextEquals(i, id)) return &t.RowAt(i);
    return nullptr;
}

ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, int id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField("ID");
    f.Require<int32_t>();
    for (int i = 0, n = t.RowCount(); i < n; ++i)
        if (f.IntEquals(i, id)) return &t.RowAt(i);
    return nullptr;
}

ConfigRead::Row ConfigRead::GetEntityByIdx(std::string_view tname, int idx) { return &TableOf(tname).RowAt(idx); }

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName, int val) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField(fieldName);
    std::vector<Row> rows;
    for (int i = 0, n = t.RowCount(); i < n; ++i)
        if (f.IntEquals(i, val)) rows.push_back(&t.RowAt(i));
    return rows;
}

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName,
                                                     std::string_view val) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField(fieldName);
    std::vector<Row> rows;
    for (int i = 0, n = t.RowCount(); i < n; ++i)
        if (f.TextEquals(i, val)) rows.push_back(&t.RowAt(i));
    return rows;
}
