#pragma once
// What every table unit shares: the cached table and field handles, the three
// row look-ups with their fixed messages, and the existence tests. The unit
// classes themselves are generated from UnitTables.h by tools/tableunits.
#include <string>
#include <string_view>

#include "platform/tabledb/Database.h"
#include "platform/vscript/Error.h"
#include "platform/vscript/Flow.h"
#include "platform/vscript/Unit.h"
#include "platform/vscript/UnitRegistry.h"

namespace TableUnits {

// A bad look-up input: raised with one of the four fixed messages.
class LookupError : public vscript::Error {
public:
    using vscript::Error::Error;
};

using MetaFn = tabledb::Table* (*)();

// The table handle (`MetaDefault`): the cached table while it is not marked
// deleted, else the table with this identifier looked up anew (none if the
// content lacks it; nothing is cached then).
tabledb::Table* TableHandle(tabledb::Table*& cache, const tabledb::Id& id);
// The table, or NoSuchTableError when the content lacks it.
tabledb::Table& RequireTable(tabledb::Table* table, std::string_view tableName, const tabledb::Id& id);
// A field handle: the cached field while neither it nor its table is marked
// deleted, else the field looked up anew by identifier through the table handle
// (NoSuchFieldError when missing, WrongKindError when of another kind; nothing
// is cached then).
tabledb::Field& FieldHandle(tabledb::Field*& cache, MetaFn meta, std::string_view tableName,
                            const tabledb::Id& tableId, const tabledb::Id& fieldId, tabledb::FieldKind kind,
                            std::string_view fieldName);

// Row look-ups; each fails with its LookupError message.
int IndexById(vscript::Flow& flow, const vscript::ValueInput& idInput, MetaFn meta, std::string_view tableName,
              const tabledb::Id& tableId, int& lastIndex, tabledb::Id& lastId);
int IndexByIndex(vscript::Flow& flow, const vscript::ValueInput& indexInput, MetaFn meta,
                 std::string_view tableName, const tabledb::Id& tableId);
int IndexByName(vscript::Flow& flow, const vscript::ValueInput& nameInput, MetaFn meta,
                std::string_view tableName, const tabledb::Id& tableId);

// Existence tests: never a LookupError.
bool ExistsById(vscript::Flow& flow, const vscript::ValueInput& idInput, MetaFn meta, std::string_view tableName,
                const tabledb::Id& tableId);
bool ExistsByIndex(vscript::Flow& flow, const vscript::ValueInput& indexInput, MetaFn meta,
                   std::string_view tableName, const tabledb::Id& tableId);
bool ExistsByName(vscript::Flow& flow, const vscript::ValueInput& nameInput, MetaFn meta,
                  std::string_view tableName, const tabledb::Id& tableId);

// An enumeration cell's stored integer.
int32_t ReadEnum(const tabledb::Field& field, int row);

// Forgets every handle of every unit class (generated). Called on a world
// reset and when the process-wide database is replaced.
void ResetHandles();
// Registers the 144 unit classes and the value types of their ports
// (generated; safe to call again).
void Register(vscript::UnitRegistry& registry = vscript::UnitRegistry::Global());

}  // namespace TableUnits
