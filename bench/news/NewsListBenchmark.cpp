// The news list component against the local platform server holding N seeded items (the run's
// argument): every page loaded in turn (time per page), and the list scrolled from its top to its
// end (time per row). Both stay flat from 20 to 2000 items, and paging from 2000 to 20 000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/News/DynamicInfoListView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/ViewController.h"
#include "PlatformServer/Server.h"
#include "bench/support/Comparison.h"
#include "bench/support/TableScroll.h"

namespace fs = std::filesystem;

namespace {

// A server whose column 900 holds n items with pictures.
struct Fixture {
    // Each benchmark call builds its own fixture, since the number of rows differs. The shared run
    // loop, application and app state are therefore reset before the new server starts, so nothing
    // carries over from the previous call.
    explicit Fixture(int n) {
        const fs::path home = fs::temp_directory_path() / ("lumora-bench-news-" + std::to_string(::getpid()));
        fs::create_directories(home);
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
        ns::Sandbox::setHome(home);
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        AppState::reset();
        server.start();
        // The column's id 900 is the one the list asks for through "interfaces" below, and its
        // appId is the one set in the settings.
        server.database().run("INSERT INTO news_columns (id, appId, name) VALUES (900, 100001, 'bench')");
        // The recursive query counts from 1 to the bound n, so n = 20 inserts the ids 100001 to
        // 100020 with badges cycling through 1, 2, 3, 0. The first row does not depend on the
        // condition, so n must be at least 1 for the count to be right.
        server.database().run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO news (id, columnId, title, note, picture, picWidth, picHeight, badge, createTime) "
            "SELECT 100000 + i, 900, '第' || i || '条资讯', '摘要 ' || i, 'news/n1.png', 320, 180, i % 4, "
            "'2026-12-01 10:00:00' FROM n",
            {n});
        ServiceSettings settings;
        // The address is read after the server has started, and the settings are in place before
        // openApp and the first list use them.
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.appId = "100001";
        ServiceSettings::set(settings);
        AppState::shared().openApp("100001");
        // The values are strings, as the parser is given them here; the size and module type
        // repeat those passed to DynamicInfoListView::create in the benchmarks.
        info = DynamicInfoListInfoJson().parserJson(ns::Value(ns::Dictionary{{"sys_w", "320"},
                                                                             {"sys_h", "500"},
                                                                             {"sys_moduleType", "5002"},
                                                                             {"interfaces", "900"},
                                                                             {"style_rowLineHeight", "1"}}));
    }
    ~Fixture() { server.stop(); }

    // Waits for the list's load to arrive.
    static void settle() {
        auto& loop = ns::RunLoop::main();
        // One wait and one drain, without a repeat: work that the drain itself starts is not
        // waited for here.
        loop.runUntil([&] { return loop.runningWorkers() == 0; }, 30);
        loop.drain();
    }

    platform_server::Server server;
    std::shared_ptr<DynamicInfoListInfo> info;
    std::shared_ptr<ui::ViewController> page = std::make_shared<ui::ViewController>();
};

void BM_PageInEveryPage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Seeding happens before the state loop and so stays out of the measured time.
    Fixture fixture(n);
    int64_t pages = 0;
    for (auto _ : state) {
        auto list = DynamicInfoListView::create({0, 0, 320, 500}, fixture.info, fixture.page, 5002);
        Fixture::settle();
        // Creating the list already loads its first page, so that load is counted before any call
        // for more.
        ++pages;
        // The size grows only once a load has been settled, so each request is settled before the
        // next check. Counting the loads, rather than dividing n by a page size, keeps the figure
        // right for whatever page size the list uses.
        while (list->totalArray().size() < static_cast<size_t>(n)) {
            list->loadingForMoreData();
            Fixture::settle();
            ++pages;
        }
        benchmark::DoNotOptimize(list->myTableView()->numberOfRowsInSection(0));
    }
    // Pages add up over all iterations: 30 loads in 0.6 s give 0.02 s per page.
    state.counters["time_per_page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScrollToTheEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Fixture fixture(n);
    auto list = DynamicInfoListView::create({0, 0, 320, 500}, fixture.info, fixture.page, 5002);
    Fixture::settle();
    // All n rows are fetched before the timing starts, so the scroll is measured without requests
    // for further pages.
    while (list->totalArray().size() < static_cast<size_t>(n)) {
        list->loadingForMoreData();
        Fixture::settle();
    }
    // Makes the table take in the full row count before the scroll begins.
    list->myTableView()->reloadData();
    runScrollToEnd(state, *list->myTableView(), n);
}

}  // namespace

// A page is timed as a person waits for it: the request, the server's answer and the rows shown.
BENCHMARK(BM_PageInEveryPage)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Scrolling works on rows already in memory, so the default CPU time is used and the run names
// carry no "/real_time" suffix.
BENCHMARK(BM_ScrollToTheEnd)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

namespace {
// These constants are initialised before main, which is when the comparisons get registered.
const bool pagingComparison =
    addComparison("news list paging: time per page", {"2000 items", "BM_PageInEveryPage/2000"},
                  {"20 items", "BM_PageInEveryPage/20"}, "time_per_page");
const bool largePagingComparison = addComparison("news list paging: time per page (flat: 1.3x or less)",
                                                 {"20 000 items", "BM_PageInEveryPage/20000"},
                                                 {"2000 items", "BM_PageInEveryPage/2000"}, "time_per_page");
// A hundred times more rows should leave the time per row about the same; a cost that grew with
// the list's length would show here as a ratio well above 1.
const bool scrollComparison =
    addComparison("news list scrolling to the end: time per row", {"2000 items", "BM_ScrollToTheEnd/2000"},
                  {"20 items", "BM_ScrollToTheEnd/20"}, "time_per_row");
}  // namespace
