// The region picker of the address forms over the shipped region database: opening the picker and
// turning its province column through every province (each turn reads the province's cities and the
// first city's areas and reloads the columns), beside the same queries run bare on SQLite's C
// interface. The picker's cost per turn must stay within 2x of the bare queries'.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Shop/RegionPicker.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "bench/support/Comparison.h"

namespace {

std::string databasePath() {
    return (std::filesystem::path(LUMORA_SOURCE_DIR) / "Resources" / "db_city.db").string();
}

void BM_PickerTurnsThroughProvinces(benchmark::State& state) {
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
    auto content = ui::View::create({0, 20, 320, 548});
    long long turns = 0;
    for (auto _ : state) {
        auto picker = RegionPicker::create(content, 0, std::make_shared<RegionDatabase>(databasePath()));
        picker->pickerViewMoveUp();
        const int provinces = static_cast<int>(picker->pickLeftData().size());
        for (int row = 1; row < provinces; ++row) picker->picker()->scrollToRow(row, 0);
        turns += provinces;
        benchmark::DoNotOptimize(picker->areaId());
        picker->pickerView()->removeFromSuperview();
        ns::RunLoop::main().drain();
    }
    state.counters["per turn"] = benchmark::Counter(
        static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PickerTurnsThroughProvinces)->Unit(benchmark::kMicrosecond);

// One query as a caller of SQLite runs it: prepare, bind the value as text, step through the rows
// taking the first four columns, finalize.
std::vector<std::string> rows(sqlite3* db, const char* sql, const std::string* value) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
    if (value) sqlite3_bind_text(st, 1, value->c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            out.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(st);
    return out;
}

void BM_BareQueriesOfTheTurns(benchmark::State& state) {
    long long turns = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const auto provinces = rows(db, "SELECT * FROM proviences;", nullptr);
        for (size_t p = 0; p + 3 < provinces.size(); p += 4) {
            const auto cities = rows(db, "SELECT * FROM citys WHERE provience_id = ?;", &provinces[p + 1]);
            if (cities.size() >= 4)
                benchmark::DoNotOptimize(rows(db, "SELECT * FROM areas WHERE city_id = ?;", &cities[1]));
            ++turns;
        }
        sqlite3_close(db);
    }
    state.counters["per turn"] = benchmark::Counter(
        static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareQueriesOfTheTurns)->Unit(benchmark::kMicrosecond);

const bool added = addComparison("region picker, cost per province turn (target 2x or less)",
                                 {"picker", "BM_PickerTurnsThroughProvinces"},
                                 {"bare SQLite queries", "BM_BareQueriesOfTheTurns"}, "per turn");

}  // namespace
