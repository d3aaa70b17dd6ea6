#pragma once
// Helpers for the foundation tests: a stand-in rune class registered for the
// length of a test, and a fixed wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/meta/IRune.h"
#include "foundation/registry/ContentRegistry.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/SystemTime.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"

namespace ftest {

// Counts the hooks it receives; stores lv and val.
class TestRune : public IRune {
public:
    int lv = 0;
    float val = 0;
    int inits = 0, disposes = 0, genrs = 0;
    void GenrVals(int level) override {
        ++genrs;
        lv = level;
        val = level < 0 ? 0.5f : level * 1.5f;
    }
    void OnInit() override { ++inits; }
    void OnDispose() override { ++disposes; }
    void Store(RuneFields& v) override {
        v("lv", lv);
        v("val", val);
    }
};

// Registers TestRune under the names for one scope, putting back what was there.
class ScopedRunes {
public:
    explicit ScopedRunes(std::vector<std::string> names) : _names(std::move(names)) {
        for (auto& n : _names)
            _old.push_back(ContentRegistry::Swap(
                n, [] { return std::static_pointer_cast<ContentObject>(std::make_shared<TestRune>()); }));
    }
    // Removes the classes of the names for one scope.
    static ScopedRunes Without(std::vector<std::string> names) {
        ScopedRunes s;
        s._names = std::move(names);
        for (auto& n : s._names) s._old.push_back(ContentRegistry::Swap(n, {}));
        return s;
    }
    ScopedRunes(ScopedRunes&&) = default;
    ~ScopedRunes() {
        for (size_t i = 0; i < _names.size(); ++i) ContentRegistry::Swap(_names[i], _old[i]);
    }

private:
    ScopedRunes() = default;
    std::vector<std::string> _names;
    std::vector<ContentRegistry::Maker> _old;
};

// Sets the wall clock to the local calendar time given (in the process's zone).
inline void SetLocalNow(int y, int mo, int d, int h, int mi, int s) {
    int64_t t = engine::SystemTime::FromLocal({y, mo, d, h, mi, s, 0});
    engine::SystemTime::SetSource([t] { return t; });
}

// Installs the schema's tables, empty, as the game's database.
inline tabledb::Database* EmptyTables() {
    auto db = TableSchema::MakeEmpty();
    tabledb::Database* p = db.get();
    tabledb::Database::SetDefault(std::move(db));
    return p;
}

// Adds a row named `name`, its id the table's next row number.
inline tabledb::Row& AddRow(tabledb::Database& db, std::string_view table, std::string name) {
    auto& t = db.GetTable(table);
    return t.AddRow(tabledb::RowId(table, std::to_string(t.RowCount())), std::move(name));
}

// Tests that start the game on empty tables.
class OnEmptyTables : public ::testing::Test {
protected:
    void SetUp() override { EmptyTables(); }
};

}  // namespace ftest
