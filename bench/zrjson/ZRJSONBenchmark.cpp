// Reading and writing a page file (~20 KB) and a service reply (~200 KB) with ZRJSON, and
// RapidJSON reading the same bytes side by side. RapidJSON runs with kParseFullPrecisionFlag so
// that both readers keep every digit of the numbers they meet.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include "Classes/ShareFunction/ZRJSON.h"

namespace {

const std::string& fixture(const char* name) {
    static std::string texts[2];
    static const char* names[2] = {"page_10086.json", "reply_info_list.json"};
    const int index = std::string(name) == names[0] ? 0 : 1;
    if (texts[index].empty()) {
        std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/tests/fixtures/json/" + names[index],
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        texts[index] = text.str();
    }
    return texts[index];
}

void ZRJSONRead(benchmark::State& state, const char* name) {
    const std::string& text = fixture(name);
    for (auto _ : state) {
        auto value = ZRJSON().objectWithString(text);
        if (!value) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RapidJSONRead(benchmark::State& state, const char* name) {
    const std::string& text = fixture(name);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ZRJSONWrite(benchmark::State& state, const char* name) {
    const std::string& text = fixture(name);
    const ns::Value value = *ZRJSON().objectWithString(text);
    size_t written = 0;
    for (auto _ : state) {
        auto json = ZRJSON().stringWithObject(value);
        written = json->size();
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

BENCHMARK_CAPTURE(ZRJSONRead, page, "page_10086.json");
BENCHMARK_CAPTURE(RapidJSONRead, page, "page_10086.json");
BENCHMARK_CAPTURE(ZRJSONRead, reply, "reply_info_list.json");
BENCHMARK_CAPTURE(RapidJSONRead, reply, "reply_info_list.json");
BENCHMARK_CAPTURE(ZRJSONWrite, page, "page_10086.json");
BENCHMARK_CAPTURE(ZRJSONWrite, reply, "reply_info_list.json");

}  // namespace
