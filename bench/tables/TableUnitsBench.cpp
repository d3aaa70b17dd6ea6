// Reading a row through the table units on a table of 300 rows: every output
// of GetById (the row cache makes each resolution one count, one row read and
// two identifier comparisons) against the same reads through GetByName, which
// searches on every pull.
#include <benchmark/benchmark.h>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"
#include "platform/vscript/Graph.h"
#include "tables/read/UnitSupport.h"
#include "tables/read/UnitTables.h"

namespace {

struct Fixture {
    Fixture() {
        TableUnits::Register();
        auto db = std::make_unique<tabledb::Database>();
        for (auto& t : TableUnits::TABLES) {
            if (t.name != "关卡表") continue;
            auto& table = db->AddTable(tabledb::TableId(t.name), std::string(t.name));
            for (auto& f : t.fields) table.AddField(tabledb::FieldId(t.name, f.name), std::string(f.name), f.kind);
            for (int i = 0; i < 300; ++i) {
                auto& r = table.AddRow();
                r.SetName("level " + std::to_string(i));
                r.Set<int32_t>("ID", i);
            }
            target = table.RowAt(250).GetId().ToString();
        }
        tabledb::Database::SetDefault(std::move(db));
    }
    std::string target;
};

void ReadAllOutputs(benchmark::State& state, const char* cls, const char* input, bool byId) {
    Fixture fx;
    vscript::Graph g;
    auto& u = g.Add("u", cls);
    g.SetLiteral("u", input, byId ? nlohmann::json(fx.target) : nlohmann::json("level 250"));
    std::vector<std::string> outputs;
    for (auto& p : u.Ports())
        if (p->Kind() == vscript::PortKind::ValueOutput) outputs.push_back(p->Key());
    for (auto _ : state)
        for (auto& o : outputs) benchmark::DoNotOptimize(g.Pull("u", o));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(outputs.size()));
}

void BM_GetByIdAllOutputs(benchmark::State& s) { ReadAllOutputs(s, "关卡表GetById", "_Id", true); }
void BM_GetByNameAllOutputs(benchmark::State& s) { ReadAllOutputs(s, "关卡表GetByName", "_Name", false); }
BENCHMARK(BM_GetByIdAllOutputs);
BENCHMARK(BM_GetByNameAllOutputs);

}  // namespace
