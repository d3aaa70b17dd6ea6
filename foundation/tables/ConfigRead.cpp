/*
 * Resolves table and column names to the database's own objects and picks rows through the
 * columns' indexes. A look-up goes from TableOf to FieldOf to an index query giving row positions,
 * which become pointers into the table. Both name steps share one process-wide cache of 512 slots,
 * where an entry counts only for the database generation it was stored under.
 */
#include "foundation/tables/ConfigRead.h"

#include <array>
#include <functional>

namespace {
// What a name found in one database, held until the database is replaced. The
// game passes literal names, so an entry is found by the name's address (and
// the scope: the table, for a field) and confirmed by its text.
struct Held {
    const char* at = nullptr;
    const void* scope = nullptr;
    std::string name;
    void* found = nullptr;
    // An entry from an earlier generation no longer matches, so its pointer is not followed after
    // the database is replaced.
    uint64_t generation = 0;
};
std::array<Held, 512>& HeldNames() {
    // Allocated once and never freed, so the cache stays usable even while other statics are
    // destroyed at exit.
    static auto& held = *new std::array<Held, 512>;
    return held;
}
// Each name and scope pair has one possible slot: a hash of 1030 lands in slot 6 (1030 % 512).
// Colliding pairs overwrite each other, which costs a repeated search but not a wrong answer,
// since Holds compares the whole key.
Held& Slot(std::string_view name, const void* scope) {
    auto h = std::hash<const void*>{}(name.data()) ^ (std::hash<const void*>{}(scope) * 31);
    return HeldNames()[h % HeldNames().size()];
}
bool Holds(const Held& h, std::string_view name, const void* scope, uint64_t generation) {
    // The text is compared last, and is needed because a buffer at the same address may since hold
    // another name.
    return h.at == name.data() && h.scope == scope && h.generation == generation && h.name == name;
}
}  // namespace

tabledb::Table& ConfigRead::TableOf(std::string_view tname) {
    tabledb::Database& db = TableContent::Open();
    uint64_t generation = tabledb::Database::Generation();
    Held& h = Slot(tname, nullptr);
    if (Holds(h, tname, nullptr, generation)) {
        auto* t = static_cast<tabledb::Table*>(h.found);
        // A deleted table falls through to a fresh search by name, which then overwrites the
        // entry.
        if (!t->IsDeleted()) return *t;
    }
    tabledb::Table& t = db.GetTable(tname);  // a missing table raises, and nothing is held
    h = {tname.data(), nullptr, std::string(tname), &t, generation};
    return t;
}

const tabledb::Field& ConfigRead::FieldOf(const tabledb::Table& table, std::string_view field) {
    uint64_t generation = tabledb::Database::Generation();
    // With the table's address as scope, "ID" in two tables makes two distinct entries.
    Held& h = Slot(field, &table);
    if (Holds(h, field, &table, generation)) {
        auto* f = static_cast<const tabledb::Field*>(h.found);
        if (!f->IsDeleted()) return *f;
    }
    tabledb::Field& f = table.GetField(field);
    h = {field.data(), &table, std::string(field), &f, generation};
    return f;
}

void ConfigRead::LogMissing(std::string_view tname, std::string_view key, std::string_view keyText,
                            std::string_view field) {
    engine::Log::Info(fmt::format("get field from '{}' fail, where {} = '{}', field is '{}'", tname, key, keyText, field));
}

ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, std::string_view id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = FieldOf(t, "ID");
    f.Require<std::string>();
    std::span<const int> rows = f.RowsWithText(id);
    // With matches at positions 3 and 7 this gives row 3, whereas the overload filtering on a
    // named column gives row 7.
    return rows.empty() ? nullptr : &t.RowAt(rows.front());
}

ConfigRead::Row ConfigRead::GetEntity(std::string_view tname, int id) {
    tabledb::Table& t = TableOf(tname);
    const tabledb::Field& f = FieldOf(t, "ID");
    f.Require<int32_t>();
    std::span<const int> rows = f.RowsWithInt(id);
    return rows.empty() ? nullptr : &t.RowAt(rows.front());
}

ConfigRead::Row ConfigRead::GetEntityByIdx(std::string_view tname, int idx) { return &TableOf(tname).RowAt(idx); }

namespace {
// Keeps the order of the positions; no positions give an empty vector.
std::vector<ConfigRead::Row> RowsAt(const tabledb::Table& t, std::span<const int> positions) {
    std::vector<ConfigRead::Row> rows;
    rows.reserve(positions.size());
    for (int i : positions) rows.push_back(&t.RowAt(i));
    return rows;
}
}  // namespace

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName, int val) {
    tabledb::Table& t = TableOf(tname);
    return RowsAt(t, FieldOf(t, fieldName).RowsWithInt(val));
}

std::vector<ConfigRead::Row> ConfigRead::GetEntities(std::string_view tname, std::string_view fieldName,
                                                     std::string_view val) {
    tabledb::Table& t = TableOf(tname);
    return RowsAt(t, FieldOf(t, fieldName).RowsWithText(val));
}
