/*
 * Finds the table, field and row a unit works on. Table and field requests first compare the
 * database generation with the last one seen and drop all cached handles when it differs. Row
 * look-ups get their table through the unit's meta function, then return a row index or throw
 * LookupError. The existence tests take the same path but answer false for a row that is not
 * there.
 */
#include "tables/read/UnitSupport.h"

#include <fmt/format.h>

#include "platform/engine/World.h"

namespace TableUnits {
namespace {

// The generation of the process-wide database the cached handles point into
// (0: none yet).
uint64_t& SeenGeneration() {
    static uint64_t g = 0;
    return g;
}

// Handles point into one database: when the process-wide database has been
// closed or replaced, every cached handle is forgotten before it is used. The
// generation tells, where an address would not: a new database can be
// allocated where the old one was.
void CheckDatabase() {
    // The static initialiser runs once, so the reset callback is registered a single time however
    // often handles are requested.
    static const bool hooked = [] {
        engine::World::OnReset([] {
            ResetHandles();
            SeenGeneration() = 0;
        });
        return true;
    }();
    (void)hooked;
    const uint64_t now = tabledb::Database::Generation();
    if (now != SeenGeneration()) {
        ResetHandles();
        SeenGeneration() = now;
    }
}

// Asks the meta function on every call instead of keeping the table, so a replaced database is
// noticed.
tabledb::Table& Table(MetaFn meta, std::string_view tableName, const tabledb::Id& tableId) {
    return RequireTable(meta(), tableName, tableId);
}

}  // namespace

tabledb::Table* TableHandle(tabledb::Table*& cache, const tabledb::Id& id) {
    CheckDatabase();
    if (cache && !cache->IsDeleted()) return cache;
    tabledb::Database& db = tabledb::Database::Default();
    // Without this the next CheckDatabase would see a changed number and forget the handle cached
    // below.
    SeenGeneration() = tabledb::Database::Generation();  // opening moves it on; nothing is cached yet
    // A missing table stores null, which fails the test above, so the next call searches again.
    cache = db.FindTable(id);
    return cache;
}

tabledb::Table& RequireTable(tabledb::Table* table, std::string_view tableName, const tabledb::Id& id) {
    if (!table)
        throw tabledb::NoSuchTableError(
            fmt::format("the table database has no table \"{}\" (id {})", tableName, id.ToString()));
    return *table;
}

tabledb::Field& FieldHandle(tabledb::Field*& cache, MetaFn meta, std::string_view tableName,
                            const tabledb::Id& tableId, const tabledb::Id& fieldId, tabledb::FieldKind kind,
                            std::string_view fieldName) {
    CheckDatabase();
    if (cache && !cache->IsDeleted() && !cache->Owner().IsDeleted()) return *cache;
    // Cleared first because the look-up below can throw, and a failure must not leave the old
    // handle behind.
    cache = nullptr;
    tabledb::Field& f = Table(meta, tableName, tableId).GetField(fieldId);
    // Checked before caching, so a later hit can skip the kind test.
    if (f.Kind() != kind)
        throw tabledb::WrongKindError(fmt::format("field \"{}\" of table \"{}\" holds {}; its units expect {}",
                                                  fieldName, tableName, tabledb::KindName(f.Kind()),
                                                  tabledb::KindName(kind)));
    cache = &f;
    return f;
}

// lastIndex and lastId belong to the caller and remember the last row found; a negative lastIndex
// means none.
int IndexById(vscript::Flow& flow, const vscript::ValueInput& idInput, MetaFn meta, std::string_view tableName,
              const tabledb::Id& tableId, int& lastIndex, tabledb::Id& lastId) {
    const tabledb::Id id = tabledb::Id::Parse(flow.GetValue<std::string>(idInput));
    if (id.IsEmpty()) throw LookupError("required Id parameter is not set or invalid!");
    tabledb::Table& t = Table(meta, tableName, tableId);
    // Rows may have moved or gone since, so the remembered row must still carry the id. The bounds
    // test comes before RowAt: with lastIndex 5 and only 5 rows left, it fails and FindRow
    // decides.
    if (lastIndex >= 0 && id == lastId && lastIndex < t.RowCount() && t.RowAt(lastIndex).GetId() == id)
        return lastIndex;
    tabledb::Row* row = t.FindRow(id);
    if (!row) throw LookupError("Can not find entity with id=" + id.ToString() + "!");
    // The pair changes only after a successful search, so a failed one leaves the previous pair
    // intact.
    lastIndex = row->Index();
    lastId = id;
    return lastIndex;
}

int IndexByIndex(vscript::Flow& flow, const vscript::ValueInput& indexInput, MetaFn meta,
                 std::string_view tableName, const tabledb::Id& tableId) {
    const int index = flow.GetValue<int32_t>(indexInput);
    tabledb::Table& t = Table(meta, tableName, tableId);
    // With 3 rows, 0 to 2 pass and 3 fails; in an empty table every index fails.
    if (index < 0 || index >= t.RowCount())
        throw LookupError(
            fmt::format("Can not find entity by index: index is out of range! Valid range is (0, {}), index value is{}",
                        t.RowCount() - 1, index));
    return index;
}

int IndexByName(vscript::Flow& flow, const vscript::ValueInput& nameInput, MetaFn meta,
                std::string_view tableName, const tabledb::Id& tableId) {
    const std::string name = flow.GetValue<std::string>(nameInput);
    tabledb::Row* row = Table(meta, tableName, tableId).FindRowByName(name);
    if (!row) throw LookupError("Can not find entity with name=" + name + "!");
    return row->Index();
}

bool ExistsById(vscript::Flow& flow, const vscript::ValueInput& idInput, MetaFn meta, std::string_view tableName,
                const tabledb::Id& tableId) {
    const tabledb::Id id = tabledb::Id::Parse(flow.GetValue<std::string>(idInput));
    // Answered before the table is requested, so an empty id gives false even where the table is
    // missing.
    if (id.IsEmpty()) return false;
    return Table(meta, tableName, tableId).FindRow(id) != nullptr;
}

bool ExistsByIndex(vscript::Flow& flow, const vscript::ValueInput& indexInput, MetaFn meta,
                   std::string_view tableName, const tabledb::Id& tableId) {
    const int index = flow.GetValue<int32_t>(indexInput);
    // A negative index also stops short of the table; any other index throws NoSuchTableError if
    // the table is missing.
    return index >= 0 && index < Table(meta, tableName, tableId).RowCount();
}

bool ExistsByName(vscript::Flow& flow, const vscript::ValueInput& nameInput, MetaFn meta,
                  std::string_view tableName, const tabledb::Id& tableId) {
    return Table(meta, tableName, tableId).FindRowByName(flow.GetValue<std::string>(nameInput)) != nullptr;
}

// std::get throws std::bad_variant_access if the cell holds something other than an int32_t.
int32_t ReadEnum(const tabledb::Field& field, int row) { return std::get<int32_t>(field.CellAt(row)); }

}  // namespace TableUnits
