#pragma once

#include <string>

// A figure of one benchmark run set beside another's, printed with their ratio after all the runs
// of the program (whose main is in Comparison.cpp):
//
//   picture cache, building a 20-item page: decoding at every use 673 us / with the cache 57.9 us = 11.62x
//
// The figure is the run's time per iteration (its CPU time, or its real time when the benchmark
// uses real time), or one of its counters. A comparison whose runs were filtered out is left out.
struct ComparedRun {
    std::string label;
    std::string run;  // the run's full name, e.g. "BM_LoadPageOfItems/20"
};

// Registers a comparison at start-up: `const bool added = addComparison(...);`. With a counter
// name, that counter is compared in place of the time.
bool addComparison(std::string title, ComparedRun numerator, ComparedRun denominator,
                   std::string counter = {});
