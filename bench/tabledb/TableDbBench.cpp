// Opening the table content asset against deciphering its bytes alone, and a
// ConfigRead value read on a table of 300 rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableDatabaseEncryptor.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"

namespace {

// Content of a typical size: every schema table, 300 rows in each of the large ones.
std::unique_ptr<tabledb::Database> Content() {
    auto db = TableSchema::MakeEmpty();
    for (const char* name : {"魔物表", "道具表", "天赋表", "文本表", "通知表"}) {
        tabledb::Table& t = db->GetTable(name);
        for (int i = 0; i < 300; ++i) {
            tabledb::Row& r = t.AddRow(tabledb::RowId(name, std::to_string(i)), "row " + std::to_string(i));
            for (tabledb::Field* f : t.Fields()) {
                if (f->Kind() == tabledb::FieldKind::Int) f->Set<int32_t>(r.Index(), 1000 + i);
                if (f->Kind() == tabledb::FieldKind::String || f->Kind() == tabledb::FieldKind::Text)
                    f->Set<std::string>(r.Index(), "some text of a cell, " + std::to_string(i));
                if (f->Kind() == tabledb::FieldKind::StringList)
                    f->Set(r.Index(), std::vector<std::string>{"buff10001", "buff10002"});
            }
        }
    }
    return db;
}

struct Asset {
    std::string path;
    std::vector<uint8_t> bytes;
    Asset() {
        path = (std::filesystem::temp_directory_path() / "km-bench-tables.kmdb").string();
        auto sealed = TableDatabaseEncryptor().Encrypt(tabledb::ByteSegment(Content()->Serialize()), "");
        bytes.assign(sealed.Bytes().begin(), sealed.Bytes().end());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~Asset() { std::filesystem::remove(path); }
};

Asset& TheAsset() {
    static Asset a;
    return a;
}

void BM_DecipherContentBytes(benchmark::State& state) {
    auto& a = TheAsset();
    TableDatabaseEncryptor enc;
    for (auto _ : state) benchmark::DoNotOptimize(enc.Decrypt(tabledb::ByteSegment(a.bytes), ""));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.bytes.size()));
}
BENCHMARK(BM_DecipherContentBytes)->Unit(benchmark::kMicrosecond);

void BM_OpenContentAsset(benchmark::State& state) {
    auto& a = TheAsset();
    tabledb::ContentSource source{a.path, std::make_shared<TableDatabaseEncryptor>(), ""};
    TableDatabaseEncryptor enc;
    double open = 0, decipher = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tabledb::Database::Load(source));
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();  // the reported time is the open alone
        benchmark::DoNotOptimize(enc.Decrypt(tabledb::ByteSegment(a.bytes), ""));
        auto t2 = std::chrono::steady_clock::now();
        open += std::chrono::duration<double>(t1 - t0).count();
        decipher += std::chrono::duration<double>(t2 - t1).count();
        state.ResumeTiming();
    }
    // Whole open (read, decipher, verify, build the tables) over the bare decipher.
    state.counters["open/decipher"] = decipher > 0 ? open / decipher : 0;
    state.counters["asset_bytes"] = double(a.bytes.size());
}
BENCHMARK(BM_OpenContentAsset)->Unit(benchmark::kMicrosecond);

void BM_ConfigReadGetOn300Rows(benchmark::State& state) {
    auto db = TableSchema::MakeEmpty();
    tabledb::Table& t = db->GetTable("魔物表");
    for (int i = 0; i < 300; ++i) {
        tabledb::Row& r = t.AddRow(tabledb::RowId("魔物表", std::to_string(i)), "m");
        r.Set<int32_t>("ID", i);
        r.Set<int32_t>("基础HP", i * 2);
    }
    tabledb::Database::SetDefault(std::move(db));
    const int id = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ConfigRead::Get<int32_t>("魔物表", id, "基础HP"));
    tabledb::Database::SetDefault(nullptr);
}
// The first row, the middle and the last (a full walk).
BENCHMARK(BM_ConfigReadGetOn300Rows)->Arg(0)->Arg(150)->Arg(299);

}  // namespace
