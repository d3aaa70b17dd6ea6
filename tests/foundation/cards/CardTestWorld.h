#pragma once
// A small table world for the card tests: the schema's empty tables with the
// rows a test adds, and a way to steer the free and order streams.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"
#include "support/Seeds.h"

namespace cardtest {

using testsupport::CounterFor;
using testsupport::Draw;

class Tables {
public:
    Tables() {
        _db = ftest::EmptyTables();
        // Text rows the upgrade steps name.
        for (int i = 0; i < 50; ++i) Text("text " + std::to_string(i));
    }
    tabledb::Row& Add(std::string_view table, std::string name) {
        return ftest::AddRow(*_db, table, std::move(name));
    }
    tabledb::Row& Text(std::string content) {
        auto& r = Add("文本表", "t");
        r.Set<std::string>("内容", std::move(content));
        return r;
    }
    tabledb::Row& Monster(int id, MonsterType mt, bool elite, int hp = 10, int dmg = 3) {
        auto& r = Add("魔物表", "mon" + std::to_string(id));
        r.Set<int32_t>("ID", id);
        r.Set<MonsterType>("类型", mt);
        r.Set<bool>("精英", elite);
        r.Set<int32_t>("基础HP", hp);
        r.Set<int32_t>("基础伤害", dmg);
        return r;
    }
    tabledb::Row& Item(int id, CardType ct, std::string name = "") {
        auto& r = Add("道具表", name.empty() ? "item" + std::to_string(id) : name);
        r.Set<int32_t>("ID", id);
        r.Set<CardType>("类型", ct);
        return r;
    }

private:
    tabledb::Database* _db = nullptr;
};

}  // namespace cardtest
