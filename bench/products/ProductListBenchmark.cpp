// The product list of a sort of 2000 or 20 000 products (the run's argument) against the local
// platform server: every page of 20 loaded by scrolling past the end of the rows. The cost of a page
// must stay flat from the first pages to the last, however many rows the list already holds, and
// from the smaller sort to the larger.

#include <benchmark/benchmark.h>

#include "bench/support/Comparison.h"
#include "bench/support/Scratch.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "Classes/Products/DynamicProductListView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/ViewController.h"
#include "PlatformServer/Server.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 20;

// Sort 99 of app 100001: its products, pictures without a size.
void seedSort(platform_server::Server& server, int products) {
    server.database().run(
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < ?) "
        "INSERT INTO products (id, appId, sortId, title, priceCents, isRebate, type, productSum, soldCount, "
        "popularity, picture, pictures, description) SELECT 100000 + n, 100001, 99, '基准商品 No.' || n, "
        "100 + n, n % 2, n % 4, 10, n, n, 'b_grid_teapot.png', 'b_grid_teapot.png', '<p>-</p>' FROM seq",
        {products});
}

// Loads page 1, then each further page by scrolling 5 points past the end of the rows; the time of
// each page load (request, reply, rows and table) is kept, and reported per page: the mean of all,
// of the first ten and of the last ten.
void BM_PageThroughProducts(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    const int pages = products / kPageSize;
    Scratch home;
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
    ns::Sandbox::setHome(home.path);
    ui::Application::resetShared();
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    ns::Bundle::mainBundle().setResourcePath(fs::path(LUMORA_SOURCE_DIR) / "Resources");
    platform_server::Server server;
    if (!server.start()) {
        state.SkipWithError("the platform server did not start");
        return;
    }
    seedSort(server, products);
    ServiceSettings settings;
    settings.serviceBaseUrl = server.baseUrl();
    settings.serviceNamespace = "http://ws.lumora.test";
    ServiceSettings::set(settings);
    AppState::shared().myCilentFlag = "100001";

    auto info = std::make_shared<DynamicProductListInfo>();
    info->interfaces = "99";
    info->pageSize = "20";
    info->showSearchBar = 1;
    info->rowLineHeight = 1;
    auto page = std::make_shared<ui::ViewController>();
    std::vector<double> seconds(pages, 0);
    auto& loop = ns::RunLoop::main();
    auto waitFor = [&](size_t rows, const std::shared_ptr<DynamicProductListView>& list) {
        return loop.runUntil([&] { return list->totalArray().size() >= rows && loop.runningWorkers() == 0; },
                             30);
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto list = DynamicProductListView::create({0, 0, 320, 499}, info, page, 5004);
        page->view()->addSubview(list);
        if (!waitFor(kPageSize, list)) return state.SkipWithError("page 1 did not come");
        seconds[0] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto table = list->tableView();
        for (int p = 1; p < pages; ++p) {
            start = std::chrono::steady_clock::now();
            table->setContentOffset({0, table->contentSize().height - table->bounds().height() + 5});
            if (!waitFor(static_cast<size_t>((p + 1) * kPageSize), list))
                return state.SkipWithError("a page did not come");
            loop.drain();
            seconds[static_cast<size_t>(p)] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        list->removeFromSuperview();
        loop.joinWorkers();
    }
    auto mean = [&](int from, int to) {
        double total = 0;
        for (int p = from; p < to; ++p) total += seconds[static_cast<size_t>(p)];
        return total / (to - from) / static_cast<double>(state.iterations());
    };
    state.counters["page_ms"] = mean(0, pages) * 1000;
    state.counters["first_pages_ms"] = mean(0, 10) * 1000;
    state.counters["last_pages_ms"] = mean(pages - 10, pages) * 1000;
    state.counters["pages"] = pages;
    server.stop();
}
BENCHMARK(BM_PageThroughProducts)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

const bool pageComparison =
    addComparison("product list of 2000, cost of a page: pages 91-100 against pages 1-10",
                  {"pages 91-100", "BM_PageThroughProducts/2000/iterations:3/real_time", "last_pages_ms"},
                  {"pages 1-10", "BM_PageThroughProducts/2000/iterations:3/real_time", "first_pages_ms"});
const bool sizeComparison =
    addComparison("product list, time per page (flat: 1.3x or less)",
                  {"20 000 products", "BM_PageThroughProducts/20000/iterations:3/real_time", "page_ms"},
                  {"2000 products", "BM_PageThroughProducts/2000/iterations:3/real_time", "page_ms"});

}  // namespace
