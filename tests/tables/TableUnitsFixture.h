#pragma once
// A small table database made in the test: every table of the unit list with
// its fields (identifiers as the content derives them) and no rows, installed
// as the process-wide database.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"
#include "platform/vscript/Error.h"
#include "platform/vscript/Graph.h"
#include "tables/read/UnitSupport.h"
#include "tables/read/UnitTables.h"

namespace tabletest {

inline tabledb::Table& AddUnitTable(tabledb::Database& db, const TableUnits::Table& t) {
    auto& table = db.AddTable(tabledb::TableId(t.name), std::string(t.name));
    for (auto& f : t.fields) table.AddField(tabledb::FieldId(t.name, f.name), std::string(f.name), f.kind);
    return table;
}

inline const TableUnits::Table& UnitTable(std::string_view name) {
    for (auto& t : TableUnits::TABLES)
        if (t.name == name) return t;
    throw std::logic_error("no unit table " + std::string(name));
}

class TableUnitsTest : public ::testing::Test {
protected:
    TableUnitsTest() {
        TableUnits::Register();
        auto owned = std::make_unique<tabledb::Database>();
        db = owned.get();
        for (auto& t : TableUnits::TABLES) AddUnitTable(*db, t);
        tabledb::Database::SetDefault(std::move(owned));
    }

    tabledb::Table& T(std::string_view name) const { return db->GetTable(tabledb::TableId(name)); }

    // Adds a 关卡表 row with its ID, name and position.
    tabledb::Row& AddLevel(int id, const std::string& name, engine::Vec2 pos = {}) {
        auto& row = T("关卡表").AddRow();
        row.SetName(name);
        row.Set<int32_t>("ID", id);
        row.Set("坐标", pos);
        return row;
    }

    // A graph holding a single unit, for pulling its outputs.
    std::unique_ptr<vscript::Graph> One(const std::string& cls, const nlohmann::json& inputs = nlohmann::json::object()) {
        auto g = std::make_unique<vscript::Graph>();
        g->Add("u", cls);
        for (auto& [k, v] : inputs.items()) g->SetLiteral("u", k, v);
        return g;
    }

    // The message of the error that pulling or running raises ("" if none).
    template <typename F>
    static std::string ErrorOf(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    tabledb::Database* db = nullptr;
};

}  // namespace tabletest
