#pragma once
// Errors of the table database. Each carries a message that names the table,
// the field or the asset at fault.
#include <stdexcept>
#include <string>

namespace tabledb {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A table name or identifier that the database does not have.
struct NoSuchTableError : Error {
    using Error::Error;
};
// A field name or identifier that the table does not have.
struct NoSuchFieldError : Error {
    using Error::Error;
};
// A read or write of a field as another kind than it holds.
struct WrongKindError : Error {
    using Error::Error;
};
// A row position outside the table.
struct RowRangeError : Error {
    using Error::Error;
};
// A structural change the database refuses (a taken identifier, an empty one).
struct SchemaError : Error {
    using Error::Error;
};
// A content asset that is missing, damaged, or enciphered with other settings.
struct ContentError : Error {
    using Error::Error;
};

}  // namespace tabledb
