// Scrolling the app list ("我的应用") of 1000 and of 10 000 apps from its top to its end.

#include <benchmark/benchmark.h>

#include "bench/support/Comparison.h"
#include "bench/support/Scratch.h"
#include "bench/support/TableScroll.h"

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Preview/PreviewMainView.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace fs = std::filesystem;

namespace {

// The list of n apps as the list keeps it from its last load (icons without an address show the
// placeholder at once).
ns::Value cachedList(int n) {
    ns::Array apps;
    apps.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        apps.push_back(ns::Value(ns::Dictionary{{"id", std::to_string(300000 + i)},
                                                {"name", "应用 App " + std::to_string(i)},
                                                {"iconUrl", ""},
                                                {"isVip", i % 3 == 0 ? "1" : "0"},
                                                {"isHandle", i % 2 == 0 ? "1" : "0"},
                                                {"updateTime", "2026-12-01 12:00:00"}}));
    }
    return ns::Value(ns::Dictionary{{"item", ns::Value(std::move(apps))}});
}

// Shows a list of state.range(0) apps from its cache (with no platform to refresh it), then scrolls
// it from its top to its end, a screen of rows at a time, reporting the time per row.
void BM_ScrollAppList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scratch home;
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
    ns::Sandbox::setHome(home.path);
    ui::Application::resetShared();
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    ns::Bundle::mainBundle().setResourcePath(fs::path(LUMORA_SOURCE_DIR) / "Resources");
    LumoraAppDelegate::resetShared();
    const ServiceSettings others = ServiceSettings::current();
    ServiceSettings::set(ServiceSettings{});  // no platform: the list stays as cached

    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("8");
    ns::PropertyList::writeToFile(cachedList(n), ns::Sandbox::documents() / list->cacheFileName());
    list->view();
    ns::RunLoop::main().joinWorkers();
    ui::TableView& table = *list->myTableView();
    if (table.numberOfRowsInSection(0) != n) state.SkipWithError("the list did not show its cached apps");
    runScrollToEnd(state, table, n);
    list.reset();
    ns::RunLoop::main().joinWorkers();
    LumoraAppDelegate::resetShared();
    ServiceSettings::set(others);
}
BENCHMARK(BM_ScrollAppList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

const bool scrollComparison = addComparison(
    "table layout, the app list: cost per row of scrolling to the end",
    {"10 000 apps", "BM_ScrollAppList/10000"}, {"1000 apps", "BM_ScrollAppList/1000"}, "time_per_row");

}  // namespace
