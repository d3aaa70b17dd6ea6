#include "foundation/tables/ConfigRead.h"

tabledb::Table& ConfigRead::TableOf(std::string_view tname) { return TableContent::Open().GetTable(tname); }

void ConfigRead::LogMissing(std::string_view tname, std::string_view key, std::string_view keyText,
                            std::string_view field) {
    engine::Log::Info(fmt::format("get field from '{}' fail, where {} = '{}', field is '{}'", tname, key, keyText, field));
}

ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, std::string_view id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField("ID");
    f.Require<std::string>();
    std::span<const int> rows = f.RowsWithText(id);
    return rows.empty() ? nullptr : &t.RowAt(rows.front());
}

ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, int id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = t.GetField("ID");
    f.Require<int32_t>();
    std::span<const int> rows = f.RowsWithInt(id);
    return rows.empty() ? nullptr : &t.RowAt(rows.front());
}

ConfigRead::Row ConfigRead::GetEntityByIdx(std::string_view tname, int idx) { return &TableOf(tname).RowAt(idx); }

namespace {
std::vector<ConfigRead::Row> RowsAt(const tabledb::Table& t, std::span<const int> positions) {
    std::vector<ConfigRead::Row> rows;
    rows.reserve(positions.size());
    for (int i : positions) rows.push_back(&t.RowAt(i));
    return rows;
}
}  // namespace

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName, int val) {
    tabledb::Table& t = TableOf(tname);
    return RowsAt(t, t.GetField(fieldName).RowsWithInt(val));
}

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName,
                                                     std::string_view val) {
    tabledb::Table& t = TableOf(tname);
    return RowsAt(t, t.GetField(fieldName).RowsWithText(val));
}
