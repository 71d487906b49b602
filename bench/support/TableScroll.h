#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "Platform/UIKit/TableView.h"

// Scrolls the table from its top to its end, a screen of rows at a time, once per iteration,
// reporting the time per row of its rows.
inline void runScrollToEnd(benchmark::State& state, ui::TableView& table, int64_t rows) {
    const double end = table.contentSize().height - table.bounds().height();
    for (auto _ : state) {
        for (double y = 0; y < end; y += table.bounds().height()) table.setContentOffset({0, y});
        table.setContentOffset({0, end});
        benchmark::DoNotOptimize(table.visibleCells());
        table.setContentOffset({0, 0});
    }
    state.counters["time_per_row"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * rows,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
