#include "bench/support/Comparison.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Comparison {
    std::string title;
    ComparedRun numerator, denominator;
    std::string counter;
};

// A run's figure: a time in seconds, or a counter's value.
struct Figure {
    double value = 0;
    bool seconds = true;

    std::string text() const {
        char out[64];
        if (!seconds) {
            std::snprintf(out, sizeof out, "%.4g", value);
            return out;
        }
        static const char* units[] = {"s", "ms", "us", "ns"};
        double v = value;
        int unit = 0;
        while (unit < 3 && v < 1) v *= 1000, ++unit;
        std::snprintf(out, sizeof out, "%.4g %s", v, units[unit]);
        return out;
    }
};

struct MeasuredComparison {
    std::string title;
    std::string numeratorLabel;
    Figure numerator;
    std::string denominatorLabel;
    Figure denominator;
};

std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> list;
    return list;
}

std::vector<MeasuredComparison>& measuredComparisons() {
    static std::vector<MeasuredComparison> list;
    return list;
}

std::vector<std::function<void()>>& startSteps() {
    static std::vector<std::function<void()>> list;
    return list;
}

void printComparison(bool& any, const std::string& title, const std::string& numeratorLabel, const Figure& a,
                     const std::string& denominatorLabel, const Figure& b) {
    if (!any) std::printf("\nComparisons (the first figure over the second):\n");
    any = true;
    std::printf("  %s: %s %s / %s %s = %.2fx\n", title.c_str(), numeratorLabel.c_str(), a.text().c_str(),
                denominatorLabel.c_str(), b.text().c_str(), a.value / b.value);
}

std::vector<std::string>& defaultArguments() {
    static std::vector<std::string> list;
    return list;
}

// The console's report, keeping each run's figures (the median of repetitions when there are any,
// or an aggregate named in full).
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Each run under its name; an aggregate also under its own ("..._best"), and the median
            // under the name of the runs that it sums up. A run that uses real time is kept with
            // and without the "/real_time" that ends its name.
            benchmark::BenchmarkName plain = run.run_name;
            plain.time_type.clear();
            const std::string aggregate =
                run.run_type == Run::RT_Aggregate ? "_" + run.aggregate_name : std::string();
            for (const std::string& name : {run.run_name.str(), plain.str()}) {
                runs_[name + aggregate] = run;
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") runs_[name] = run;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool figure(const std::string& name, const std::string& counter, Figure& out) const {
        auto it = runs_.find(name);
        if (it == runs_.end()) return false;
        const Run& run = it->second;
        if (counter.empty()) {
            // The time that the run's iterations were measured by: the CPU time unless it uses real time.
            const bool real = !run.run_name.time_type.empty();
            out = {(real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                       benchmark::GetTimeUnitMultiplier(run.time_unit),
                   true};
            return true;
        }
        auto c = run.counters.find(counter);
        if (c == run.counters.end()) return false;
        // An inverted rate is seconds per item.
        const auto timeFlags = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
        out = {c->second.value, (c->second.flags & timeFlags) == timeFlags};
        return true;
    }

    void printComparisons() const {
        bool any = false;
        for (const MeasuredComparison& c : measuredComparisons())
            if (c.denominator.value != 0)
                printComparison(any, c.title, c.numeratorLabel, c.numerator, c.denominatorLabel,
                                c.denominator);
        for (const Comparison& c : comparisons()) {
            Figure a, b;
            auto counterOf = [&c](const ComparedRun& run) {
                return run.counter.empty() ? c.counter : run.counter;
            };
            if (!figure(c.numerator.run, counterOf(c.numerator), a) ||
                !figure(c.denominator.run, counterOf(c.denominator), b) || b.value == 0)
                continue;
            printComparison(any, c.title, c.numerator.label, a, c.denominator.label, b);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, Run> runs_;
};

}  // namespace

bool addComparison(std::string title, ComparedRun numerator, ComparedRun denominator, std::string counter) {
    comparisons().push_back(
        {std::move(title), std::move(numerator), std::move(denominator), std::move(counter)});
    return true;
}

bool addStartStep(std::function<void()> step) {
    startSteps().push_back(std::move(step));
    return true;
}

void addMeasuredComparison(std::string title, std::string numeratorLabel, double numerator,
                           std::string denominatorLabel, double denominator, bool seconds) {
    measuredComparisons().push_back({std::move(title),
                                     std::move(numeratorLabel),
                                     {numerator, seconds},
                                     std::move(denominatorLabel),
                                     {denominator, seconds}});
}

bool addDefaultArgument(std::string argument) {
    defaultArguments().push_back(std::move(argument));
    return true;
}

int main(int argc, char** argv) {
    // The defaults come first, so that the same options on the command line win.
    std::vector<char*> arguments = {argv[0]};
    for (std::string& argument : defaultArguments()) arguments.push_back(argument.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // After the options were read: "--help" ends the program before any step runs.
    for (const auto& step : startSteps()) step();
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparisons();
    benchmark::Shutdown();
    return 0;
}
