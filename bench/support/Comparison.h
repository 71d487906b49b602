#pragma once

#include <functional>
#include <string>

// A figure of one benchmark run set beside another's, printed with their ratio after all the runs
// of the program (whose main is in Comparison.cpp):
//
//   picture cache, building a 20-item page: decoding at every use 673 us / with the cache 57.9 us = 11.62x
//
// The figure is the run's time per iteration (its CPU time, or its real time when the benchmark
// uses real time), or one of its counters; for repeated runs, their median, or the aggregate that the
// name gives. A comparison whose runs were filtered out is left out.
struct ComparedRun {
    std::string label;
    // The run's full name, e.g. "BM_LoadPageOfItems/20", or "BM_Read/repeats:9_best" for an
    // aggregate of repetitions (repetitions set in the program are part of the name). The
    // "/real_time" of a run that uses real time may be left out.
    std::string run;
    // A counter of this run that stands for it in place of the comparison's figure; two figures
    // measured side by side in one run are compared this way.
    std::string counter = {};
};

// Registers a comparison at start-up: `const bool added = addComparison(...);`. With a counter
// name, that counter is compared in place of the time.
bool addComparison(std::string title, ComparedRun numerator, ComparedRun denominator,
                   std::string counter = {});

// Registers, at start-up, a command-line option that the program runs with unless its command line
// gives it otherwise: `const bool added =
// addDefaultArgument("--benchmark_enable_random_interleaving=true");`.
bool addDefaultArgument(std::string argument);

// Registers, at start-up, a step that main runs before the benchmarks: one that measures something
// outside them (in fresh processes, say) and hands its figures to addMeasuredComparison.
bool addStartStep(std::function<void()> step);

// A comparison of two figures that the program measured itself (in seconds, or plain numbers when
// not seconds), printed with the others.
void addMeasuredComparison(std::string title, std::string numeratorLabel, double numerator,
                           std::string denominatorLabel, double denominator, bool seconds = true);
