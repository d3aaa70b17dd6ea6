#pragma once
// The field values a write unit has read from its connected inputs, written
// only once every input has been read: a failing input leaves the table as it
// was instead of a half-written row.
#include <functional>
#include <utility>
#include <vector>

#include "platform/tabledb/Database.h"
#include "platform/vscript/Value.h"

namespace TableUnits {

class PendingWrites {
public:
    template <typename T>
    void Add(tabledb::Field& field, T value) {
        _writes.push_back([&field, v = std::move(value)](int row) mutable { field.Set(row, std::move(v)); });
    }
    void AddEnum(tabledb::Field& field, const vscript::EnumValue& value) {
        _writes.push_back([&field, v = value.value](int row) { field.SetCell(row, tabledb::Cell(v)); });
    }
    // Writes the values in the order they were read.
    void Apply(int row) {
        for (auto& w : _writes) w(row);
    }

private:
    std::vector<std::function<void(int)>> _writes;
};

}  // namespace TableUnits
