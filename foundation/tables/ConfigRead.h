#pragma once
// Single rows and single values of the table database, by table name and row
// identifier, row position or the value of another column. A missing row is
// not an error: the value reads log an information line and yield the type's
// default. A missing table or column, a cell of another kind or a position
// outside the table raise the table database's errors (tabledb::Error).
// Look-ups go through the columns' indexes (the identifiers' are built when
// the content opens), so a row costs the same wherever it is in its table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "foundation/tables/TableContent.h"
#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"

class ConfigRead {
public:
    // A row handle: valid for the whole process; none is nullptr.
    using Row = const tabledb::Row*;

    // The first row whose string "ID" equals id exactly (ordinal, case-sensitive).
    static Row GetEntity(std::string_view tname, std::string_view id);
    static Row GetEntity(std::string_view tname, const char* id) { return GetEntity(tname, std::string_view(id)); }
    // The first row whose int "ID" equals id.
    static Row GetEntity(std::string_view tname, int id);
    // The row at position idx (0 = first); raises outside the table.
    static Row GetEntityByIdx(std::string_view tname, int idx);
    // The last row whose column fieldName equals tv: an enumeration value, a
    // string or an asset reference.
    template <class TV>
    static Row GetEntity(std::string_view tname, std::string_view fieldName, const TV& tv);
    // Every row, in table order, whose column fieldName equals val.
    static std::vector<Row> GetEntities(std::string_view tname, std::string_view fieldName, int val);
    static std::vector<Row> GetEntities(std::string_view tname, std::string_view fieldName, std::string_view val);
    static std::vector<Row> GetEntities(std::string_view tname, std::string_view fieldName, const char* val) {
        return GetEntities(tname, fieldName, std::string_view(val));
    }

    // Column `field` of the row GetEntity(tname, id) finds.
    template <class T>
    static T Get(std::string_view tname, int id, std::string_view field);
    template <class T>
    static T Get(std::string_view tname, std::string_view id, std::string_view field);
    template <class T>
    static T Get(std::string_view tname, const char* id, std::string_view field) {
        return Get<T>(tname, std::string_view(id), field);
    }
    // Column `field` of the row GetEntity(tname, filterField, tv) finds (the last match).
    template <class T, class TV>
    static T Get(std::string_view tname, std::string_view filterField, const TV& tv, std::string_view field);
    // Column `field` of the row at position idx.
    template <class T>
    static T GetByIdx(std::string_view tname, int idx, std::string_view field);

    // The value a read of a missing row yields: 0, false, enumeration 0,
    // Vec2 (0, 0), Rgba (0, 0, 0, 0), empty texts, lists and references.
    template <class T>
    static T Default() {
        if constexpr (std::is_same_v<T, engine::Rgba>) return engine::Rgba{0, 0, 0, 0};
        else return T{};
    }

private:
    // Tables and fields are found by name once per database and then held.
    static tabledb::Table& TableOf(std::string_view tname);
    static const tabledb::Field& FieldOf(const tabledb::Table& table, std::string_view field);
    static void LogMissing(std::string_view tname, std::string_view key, std::string_view keyText,
                           std::string_view field);
    template <class TV>
    static std::span<const int> Matching(const tabledb::Field& f, const TV& tv);
    template <class TV>
    static std::string KeyText(const TV& tv);
    // The line of a missing row names the key, formatted only then.
    template <class T, class K>
    static T Read(Row row, std::string_view tname, std::string_view key, const K& keyValue, std::string_view field);
};

// ---- templates ----

template <class TV>
std::span<const int> ConfigRead::Matching(const tabledb::Field& f, const TV& tv) {
    if constexpr (std::is_enum_v<TV> || std::is_integral_v<TV>) return f.RowsWithInt(static_cast<int32_t>(tv));
    else if constexpr (tabledb::detail::IsAssetRef<TV>::value) return f.RowsWithText(tv.name);
    else return f.RowsWithText(std::string_view(tv));
}

// The filter value as the log line shows it. An enumeration shows its member
// name when its header offers `EnumName(value)`, else its number.
template <class TV>
std::string ConfigRead::KeyText(const TV& tv) {
    if constexpr (std::is_enum_v<TV>) {
        if constexpr (requires { EnumName(tv); }) return std::string(EnumName(tv));
        else return std::to_string(static_cast<int64_t>(tv));
    } else if constexpr (std::is_integral_v<TV>) {
        return std::to_string(tv);
    } else if constexpr (tabledb::detail::IsAssetRef<TV>::value) {
        return tv.name;
    } else {
        return std::string(std::string_view(tv));
    }
}

template <class TV>
ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, std::string_view fieldName, const TV& tv) {
    tabledb::Table& t = TableOf(tname);
    std::span<const int> rows = Matching(FieldOf(t, fieldName), tv);
    return rows.empty() ? nullptr : &t.RowAt(rows.back());
}

template <class T, class K>
T ConfigRead::Read(Row row, std::string_view tname, std::string_view key, const K& keyValue, std::string_view field) {
    if (!row) {
        LogMissing(tname, key, KeyText(keyValue), field);
        return Default<T>();
    }
    return FieldOf(row->Owner(), field).template Get<T>(row->Index());
}

template <class T>
T ConfigRead::Get(std::string_view tname, int id, std::string_view field) {
    return Read<T>(GetEntity(tname, id), tname, "id", id, field);
}

template <class T>
T ConfigRead::Get(std::string_view tname, std::string_view id, std::string_view field) {
    return Read<T>(GetEntity(tname, id), tname, "id", id, field);
}

template <class T, class TV>
T ConfigRead::Get(std::string_view tname, std::string_view filterField, const TV& tv, std::string_view field) {
    return Read<T>(GetEntity(tname, filterField, tv), tname, "id", tv, field);
}

template <class T>
T ConfigRead::GetByIdx(std::string_view tname, int idx, std::string_view field) {
    return Read<T>(GetEntityByIdx(tname, idx), tname, "idx", idx, field);
}
