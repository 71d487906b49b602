// ZRJSON beside RapidJSON on the same bytes: the sample app's pages (every JSON file of the built
// app, read one after the other), a document of 2 MB (a service reply's items repeated) and an
// object of 32 000 members; and ZRJSON writing the pages and the 2 MB document back. RapidJSON
// runs with kParseFullPrecisionFlag so that both readers keep every digit of the numbers they meet.
//
// Each read also reports the heap its result keeps per input byte (counter heap/B). The
// comparisons give RapidJSON's time over ZRJSON's (1.0: as fast as RapidJSON, more: faster) and
// the heap per input byte of each.
//
// Before the benchmarks, each reader reads each input once in a fresh process of this program, as
// the client reads a file it has just loaded: the heap is still small, so the reader meets the
// page faults of memory new to the process. The best of several such processes (the least disturbed
// by other work), run in turn for the two readers, is compared too, with the heap that the result
// keeps there. The program runs with glibc's default malloc settings, as the client does.
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include "Classes/ShareFunction/ZRJSON.h"
#include "bench/support/Comparison.h"

namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> samplePages() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(LUMORA_SOURCE_DIR "/Resources/BuiltApp"))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> pages;
    for (const auto& path : paths) pages.push_back(fileText(path));
    return pages;
}

// The reply with its list of items repeated until the text holds 2 MB.
std::string documentOf2MB() {
    const std::string reply = fileText(LUMORA_SOURCE_DIR "/tests/fixtures/json/reply_info_list.json");
    const std::string list = "\"item\":[";
    const size_t itemsStart = reply.find(list) + list.size();
    const size_t itemsEnd = reply.rfind(']');
    const std::string items = reply.substr(itemsStart, itemsEnd - itemsStart);
    std::string document = reply.substr(0, itemsEnd);
    while (document.size() < 2'000'000) document += "," + items;
    return document + reply.substr(itemsEnd);
}

// Texts and numbers in turn, under keys of one shape.
std::string objectOfMembers(int count) {
    std::string object = "{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) object += ",";
        object += "\"member" + std::to_string(i) + "\":";
        object += i % 2 ? std::to_string(i * 7) : "\"text of member " + std::to_string(i) + "\"";
    }
    return object + "}";
}

const std::vector<std::string>& input(const std::string& name) {
    static const std::vector<std::string> pages = samplePages();
    static const std::vector<std::string> document = {documentOf2MB()};
    static const std::vector<std::string> members = {objectOfMembers(32'000)};
    return name == "pages" ? pages : name == "2MB" ? document : members;
}

size_t heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

std::optional<ns::Value> readWithZRJSON(const std::string& text) {
    return ZRJSON().objectWithString(text);
}

std::unique_ptr<rapidjson::Document> readWithRapidJSON(const std::string& text) {
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (document->HasParseError()) return nullptr;
    return document;
}

// Reads every text of the input per iteration.
template <typename Read>
void readBenchmark(benchmark::State& state, const std::string& name, Read read) {
    const std::vector<std::string>& texts = input(name);
    size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();

    // The heap that the results keep, all held at once.
    const size_t before = heapInUse();
    {
        std::vector<decltype(read(texts[0]))> results;
        for (const std::string& text : texts) results.push_back(read(text));
        const size_t after = heapInUse();
        state.counters["heap/B"] =
            after > before ? static_cast<double>(after - before) / static_cast<double>(bytes) : 0;
    }

    for (auto _ : state) {
        for (const std::string& text : texts) {
            auto result = read(text);
            if (!result) state.SkipWithError("read failed");
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void writeBenchmark(benchmark::State& state, const std::string& name) {
    std::vector<ns::Value> values;
    for (const std::string& text : input(name)) values.push_back(*ZRJSON().objectWithString(text));
    size_t written = 0;
    for (auto _ : state) {
        for (const ns::Value& value : values) {
            auto json = ZRJSON().stringWithObject(value);
            written += json->size();
            benchmark::DoNotOptimize(json);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(written));
}

// Both readers are timed several times, their runs in a shuffled order, so that each meets the same
// load on a shared machine. The comparisons take the best run of each, the one least disturbed by
// other work.
constexpr int kRepetitions = 9;
const bool interleaved = addDefaultArgument("--benchmark_enable_random_interleaving=true");

double best(const std::vector<double>& figures) {
    return *std::min_element(figures.begin(), figures.end());
}

void registerRead(const std::string& run, std::function<void(benchmark::State&)> read) {
    benchmark::RegisterBenchmark(run.c_str(), std::move(read))
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("best", best)
        ->Unit(benchmark::kMicrosecond);
}

// Registers both readers on the input, and their comparisons.
// target: the least speed that the reader must reach here, if any.
bool compareReaders(const std::string& name, const std::string& title, const std::string& target = {}) {
    registerRead("ZRJSONRead/" + name,
                 [name](benchmark::State& state) { readBenchmark(state, name, readWithZRJSON); });
    registerRead("RapidJSONRead/" + name,
                 [name](benchmark::State& state) { readBenchmark(state, name, readWithRapidJSON); });
    // Repetitions set here are part of the runs' names.
    const std::string bestRun = "/repeats:" + std::to_string(kRepetitions) + "_best";
    const ComparedRun rapidJSON{"RapidJSON", "RapidJSONRead/" + name + bestRun};
    const ComparedRun zrjson{"ZRJSON", "ZRJSONRead/" + name + bestRun};
    addComparison(
        "reading " + title + ", speed against RapidJSON" + (target.empty() ? "" : " (" + target + ")"),
        rapidJSON, zrjson);
    addComparison("reading " + title + ", heap kept per input byte", zrjson, rapidJSON, "heap/B");
    return true;
}

const bool pages = compareReaders("pages", "the sample app's pages", "0.8x or more");
const bool document = compareReaders("2MB", "a document of 2 MB", "0.8x or more");
const bool members = compareReaders("members32000", "an object of 32 000 members");

const bool writes = [] {
    for (const std::string name : {"pages", "2MB"})
        benchmark::RegisterBenchmark(("ZRJSONWrite/" + name).c_str(), writeBenchmark, name)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

namespace {

// One reader's first read of one input, in the process that runs it.
struct FirstRead {
    double seconds = 0;
    double heapKept = 0;  // bytes
};

template <typename Read>
FirstRead readOnce(const std::vector<std::string>& texts, Read read) {
    const size_t before = heapInUse();
    std::vector<decltype(read(texts[0]))> results;
    results.reserve(texts.size());
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) results.push_back(read(text));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const size_t after = heapInUse();
    for (const auto& result : results)
        if (!result) return {};
    return {elapsed.count(), after > before ? static_cast<double>(after - before) : 0};
}

constexpr const char* kFirstReadVariable = "LUMORA_ZRJSON_FIRST_READ";

// In a process started for one first read ("<reader> <input>" in the variable): reads, prints the
// figures and ends the process.
void readFirstAndExit(const std::string& job) {
    const std::string reader = job.substr(0, job.find(' '));
    const std::vector<std::string>& texts = input(job.substr(job.find(' ') + 1));
    const FirstRead figures =
        reader == "ZRJSON" ? readOnce(texts, readWithZRJSON) : readOnce(texts, readWithRapidJSON);
    std::printf("%.9f %.0f\n", figures.seconds, figures.heapKept);
    std::exit(figures.seconds > 0 ? 0 : 1);
}

// The program runs again straight from its own file, with no shell between.
FirstRead firstReadInNewProcess(const std::string& reader, const std::string& name) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    variables.push_back(std::string(kFirstReadVariable) + "=" + reader + " " + name);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FirstRead figures;
    if (FILE* child = fdopen(out[0], "r")) {
        if (!started || std::fscanf(child, "%lf %lf", &figures.seconds, &figures.heapKept) != 2) figures = {};
        std::fclose(child);
    } else {
        close(out[0]);
    }
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return figures;
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

constexpr int kFirstReadRounds = 11;

void compareFirstReads() {
    if (const char* job = std::getenv(kFirstReadVariable)) readFirstAndExit(job);
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"pages", "the sample app's pages"},
        {"2MB", "a document of 2 MB"},
        {"members32000", "an object of 32 000 members"}};
    for (const auto& [name, title] : inputs) {
        std::vector<double> zrjsonTimes, rapidJSONTimes, zrjsonHeap, rapidJSONHeap;
        for (int round = 0; round < kFirstReadRounds; ++round) {
            // Each reader goes first in every other round.
            for (int turn = 0; turn < 2; ++turn) {
                const bool zrjson = (round + turn) % 2 == 0;
                const FirstRead figures = firstReadInNewProcess(zrjson ? "ZRJSON" : "RapidJSON", name);
                if (figures.seconds <= 0) {
                    std::fprintf(stderr, "first read of %s failed\n", name.c_str());
                    return;
                }
                (zrjson ? zrjsonTimes : rapidJSONTimes).push_back(figures.seconds);
                (zrjson ? zrjsonHeap : rapidJSONHeap).push_back(figures.heapKept);
            }
        }
        addMeasuredComparison(
            "first read of " + title + " in a fresh process, speed against RapidJSON (0.8x or more)",
            "RapidJSON", best(rapidJSONTimes), "ZRJSON", best(zrjsonTimes));
        const std::string heapTarget = name == "pages" ? "" : " (1.5x or less)";
        addMeasuredComparison("first read of " + title + " in a fresh process, heap kept in KB" + heapTarget,
                              "ZRJSON", median(zrjsonHeap) / 1024, "RapidJSON", median(rapidJSONHeap) / 1024,
                              false);
    }
}

const bool firstReads = addStartStep(compareFirstReads);

}  // namespace
