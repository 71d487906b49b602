// ZRJSON beside RapidJSON on the same bytes: the sample app's pages (every JSON file of the built
// app, read one after the other), a document of 2 MB (a service reply's items repeated) and an
// object of 32 000 members; and ZRJSON writing the pages and the 2 MB document back. RapidJSON
// runs with kParseFullPrecisionFlag so that both readers keep every digit of the numbers they meet.
//
// Each read also reports the heap its result keeps per input byte (counter heap/B). The
// comparisons give RapidJSON's time over ZRJSON's (1.0: as fast as RapidJSON, more: faster) and
// the heap per input byte of each.
#include <malloc.h>

#include <algorithm>
#include <cstdint>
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

// The heap keeps what it was given between iterations, for both readers alike. Otherwise a reader
// whose results pass glibc's trim threshold (the object of 32 000 members here) is timed mostly on
// page faults, which cost tens of microseconds each on some virtual machines.
const bool heapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();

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
