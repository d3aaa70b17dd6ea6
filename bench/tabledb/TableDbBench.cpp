// Opening the table content asset against deciphering its bytes alone, and
// ConfigRead value reads as tables grow.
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

// A ConfigRead value read of the first, middle or last row of a table of 30,
// 300 or 3000 rows, by identifier (the first match) and by another column (the
// last match). Each iteration reads the target row 64 times (the time shown),
// then the first row as often: "ns_per_read" is one read of the target,
// "vs_first" its cost over the first row's.
enum class By { Id, Column };

void Lookup(benchmark::State& state, By by) {
    const int rows = int(state.range(0));
    const int target = state.range(1) == 0 ? 0 : state.range(1) == 1 ? rows / 2 : rows - 1;
    auto db = TableSchema::MakeEmpty();
    tabledb::Table& t = db->GetTable("魔物表");
    for (int i = 0; i < rows; ++i) {
        tabledb::Row& r = t.AddRow(tabledb::RowId("魔物表", std::to_string(i)), "m");
        r.Set<int32_t>("ID", i);
        r.Set<std::string>("图片", "monster_" + std::to_string(i));
        r.Set<int32_t>("基础HP", i * 2);
    }
    tabledb::Database::SetDefault(std::move(db));
    const std::string targetImage = "monster_" + std::to_string(target), firstImage = "monster_0";
    auto read = [&](int id, const std::string& image) {
        return by == By::Id ? ConfigRead::Get<int32_t>("魔物表", id, "基础HP")
                            : ConfigRead::Get<int32_t>("魔物表", "图片", image, "基础HP");
    };
    constexpr int kReads = 64;
    double tTarget = 0, tFirst = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kReads; ++k) benchmark::DoNotOptimize(read(target, targetImage));
        auto t1 = std::chrono::steady_clock::now();
        for (int k = 0; k < kReads; ++k) benchmark::DoNotOptimize(read(0, firstImage));
        auto t2 = std::chrono::steady_clock::now();
        double a = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
        tTarget += a;
        tFirst += b;
        state.SetIterationTime(a);
    }
    state.counters["ns_per_read"] = tTarget * 1e9 / (double(state.iterations()) * kReads);
    state.counters["vs_first"] = tFirst > 0 ? tTarget / tFirst : 0;
    tabledb::Database::SetDefault(nullptr);
}

void BM_LookupById(benchmark::State& state) { Lookup(state, By::Id); }
void BM_LookupByColumn(benchmark::State& state) { Lookup(state, By::Column); }
// (rows, position: 0 first, 1 middle, 2 last)
BENCHMARK(BM_LookupById)->ArgsProduct({{30, 300, 3000}, {0, 1, 2}})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupByColumn)->ArgsProduct({{30, 300, 3000}, {0, 1, 2}})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
