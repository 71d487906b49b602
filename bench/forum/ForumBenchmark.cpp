// Loading and laying out a topic of N floors on the topic screen, page by page against the local
// platform server: the time per floor stays flat from 20 to 200 floors.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "bench/support/Comparison.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A topic whose id is its number of floors; each floor has a picture every seventh floor and two
// reply lines.
json floorPage(long long floors, long long page) {
    json items = json::array();
    // Pages count from 1 and hold ten floors. With 25 floors, page 3 runs from 21 to min(25, 30) =
    // 25; a page past the last starts above that limit and gives an empty item list.
    for (long long n = (page - 1) * 10 + 1; n <= std::min(floors, page * 10); ++n) {
        json pictures = json::array();
        // The remainder 3 puts pictures on floors 3, 10, 17 and so on; the other floors still
        // carry imgUrlItem, as an empty array.
        if (n % 7 == 3) pictures.push_back({{"imgUrl", "forum/none.png"}, {"width", 640}, {"height", 480}});
        json sons = json::array();
        // Floor 12 gets the reply ids 1201 and 1202, so no two floors share one.
        for (int r = 1; r <= 2; ++r)
            sons.push_back({{"replyId", std::to_string(n * 100 + r)},
                            {"userId", std::to_string(40 + r)},
                            {"userName", "茶友"},
                            {"replyName", "楼主"},
                            {"content", "说得对，学习了"},
                            {"subTime", "2026-12-01 10:00:00"}});
        // Every fifth floor belongs to user 41, the same id that topicDetail gives as the topic's
        // author.
        items.push_back(
            {{"commentId", std::to_string(n)},
             {"userId", n % 5 ? "42" : "41"},
             {"userName", "普洱控"},
             {"subTime", "2026-12-01 09:00:00"},
             {"headUrl", ""},
             {"floorNum", std::to_string(n)},
             {"content",
              "刚试了一下，确实回甘很明显，谢谢分享！这段话写得长一些，好让楼层的文字折成好几行。"},
             {"count", "5"},
             {"imgUrlItem", pictures},
             {"sonItem", sons}});
    }
    return {{"retFlag", true},
            {"count", floors},
            {"commentNum", std::to_string(floors)},
            {"tiebaId", "1"},
            {"topicId", std::to_string(floors)},
            {"item", items}};
}

// Holds the process-wide setup (run loop, sandbox, text measurer, settings) together with the
// server and the window, so one instance serves all the runs.
struct Fixture {
    Fixture() {
        // The process id keeps two benchmark processes running at once out of each other's
        // directory.
        home = fs::temp_directory_path() / ("lumora-bench-forum-" + std::to_string(::getpid()));
        fs::create_directories(home);
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
        ns::Sandbox::setHome(home);
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        ns::Bundle::mainBundle().setResourcePath(fs::path(LUMORA_SOURCE_DIR) / "Resources");
        server.start();
        // The topic id is sent back as commentNum, so a topic opened with id "50" announces 50
        // floors without any stored data.
        server.registerMethod("tieba.ws", "topicDetail",
                              [](const json& request, platform_server::MethodContext&) {
                                  return json{{"retFlag", true},
                                              {"tiebaId", "1"},
                                              {"topicId", request["topicId"]},
                                              {"userId", "41"},
                                              {"userName", "龙井阿姨"},
                                              {"subTime", "2026-12-01 08:00:00"},
                                              {"title", "晒晒我的茶席"},
                                              {"content", "清明前采的嫩芽"},
                                              {"commentNum", request["topicId"]},
                                              {"goodNum", "3"},
                                              {"isGood", "0"},
                                              {"isCollect", "0"},
                                              {"imgNum", "0"},
                                              {"imgUrlItem", json::array()}};
                              });
        server.registerMethod("tieba.ws", "topicComment",
                              [](const json& request, platform_server::MethodContext&) {
                                  // Both members must arrive as JSON strings holding decimal
                                  // numbers: get throws on another JSON type and stoll on text
                                  // that is not a number.
                                  return floorPage(std::stoll(request["topicId"].get<std::string>()),
                                                   std::stoll(request["currPage"].get<std::string>()));
                              });
        ServiceSettings settings;
        settings.serviceBaseUrl = server.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.appId = "100001";
        ServiceSettings::set(settings);
        AppState::shared().clientResourcesDir = home.string();
        // The plain root controller stays at the bottom of the stack, so each topic can be pushed
        // on it and popped again.
        nav = ui::NavigationController::create(std::make_shared<ui::ViewController>());
        nav->setNavigationBarHidden(true);
        window = ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        info = std::make_shared<TiebaInfo>();
        info->tiebaId = "1";
        info->tbColor = "8B5E3C";
    }
    // Waits for the workers and applies their results.
    static void settle() {
        auto& loop = ns::RunLoop::main();
        // Draining applies finished results, and that can start further workers, so the wait
        // repeats until a drain leaves none running.
        do {
            loop.runUntil([&] { return loop.runningWorkers() == 0; });
            loop.drain();
        } while (loop.runningWorkers() > 0);
    }
    fs::path home;
    platform_server::Server server;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<TiebaInfo> info;
};

Fixture& fixture() {
    // Built on the first call and kept until the process ends, so the setup is paid for once and
    // not by each floor count.
    static Fixture f;
    return f;
}

// Opens the topic, then scrolls to its end until every floor is loaded and laid out.
void BM_TopicOfFloors(benchmark::State& state) {
    auto& f = fixture();
    const long long floors = state.range(0);
    for (auto _ : state) {
        auto topic = std::make_shared<TiebaTopicView>(f.info, "1", std::to_string(floors), std::nullopt);
        f.nav->pushViewController(topic, false);
        ns::RunLoop::main().drain();
        Fixture::settle();
        auto table = topic->commentTableView();
        // The loop never asks for a page itself: moving to the bottom is what makes the view load
        // more. It ends only when the floors received add up to the number asked for, so floorPage
        // must deliver exactly that many over its pages.
        while (static_cast<long long>(topic->commentArray().size()) < floors) {
            table->layoutIfNeeded();
            // Puts the last row at the bottom edge: content 1200 high in a table of 480 gives the
            // offset 720. Content shorter than the table would give a negative offset, which is
            // held at 0.
            table->setContentOffset(
                {0, std::max(0.0, table->contentSize().height - table->bounds().height())});
            table->layoutIfNeeded();
            ns::RunLoop::main().drain();
            Fixture::settle();
        }
        benchmark::DoNotOptimize(table->visibleCells());
        // Returns the stack to its root so that the next iteration starts from the same state;
        // this is part of the measured time.
        f.nav->popViewController(false);
        ns::RunLoop::main().drain();
    }
    // The inverted rate is elapsed time divided by the count: 3 iterations of 200 floors in 1.2 s
    // give 600 floors and 0.002 s each.
    state.counters["time_per_floor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * floors,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Real time is needed because much of the work happens on worker and server threads, which the
// main thread's CPU time would leave out. It also adds "/real_time" to the run names.
BENCHMARK(BM_TopicOfFloors)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The names must match the registered runs exactly, suffix included. The constant exists so that
// the call happens during static initialisation.
const bool compared = addComparison("topic screen, time per floor: 200 floors / 20 floors",
                                    {"200 floors", "BM_TopicOfFloors/200/real_time", "time_per_floor"},
                                    {"20 floors", "BM_TopicOfFloors/20/real_time", "time_per_floor"});

}  // namespace
