#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/ImageMemoryCache.h"

// While it lives, the picture cache keeps nothing: every picture is decoded at every use, as before
// decoded pictures were kept.
class PictureCacheOff {
public:
    PictureCacheOff() : limit_(ui::ImageMemoryCache::shared().byteLimit()) {
        ui::ImageMemoryCache::shared().setByteLimit(0);
    }
    ~PictureCacheOff() { ui::ImageMemoryCache::shared().setByteLimit(limit_); }
    PictureCacheOff(const PictureCacheOff&) = delete;
    PictureCacheOff& operator=(const PictureCacheOff&) = delete;

private:
    size_t limit_;
};

// Builds the page of `file` in `dir` once per iteration (and draws it when asked), reporting the
// time per item of its n items. The client resource directory must already be `dir`.
inline void runPageBenchmark(benchmark::State& state, const std::string& file,
                             const std::filesystem::path& dir, int64_t n, bool snapshot) {
    auto root = std::make_shared<RootController>();
    auto info = LumoraPageInfoJson().parserJson(file, dir.string());
    for (auto _ : state) {
        auto page = std::make_shared<MainController>();
        page->rootController = root;
        page->pageInfo = info;
        page->view();
        if (snapshot) benchmark::DoNotOptimize(render::Snapshot::render(*page->view(), 1));
        benchmark::DoNotOptimize(page->contentHeight);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["time_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
