// Opening a built app of 200 files from the local platform server: a cold open downloads every
// file, a warm one (nothing new on the platform) asks once and downloads nothing. Beside the cold
// open, a plain loop fetches the same 200 files into memory from the same server; the comparison
// is the loop's time over the open's (1 would be an open as fast as the bare downloads).

#include <benchmark/benchmark.h>

#include "bench/support/Comparison.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"
#include "PlatformServer/Server.h"
#include "bench/support/Scratch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppId = "200001";
constexpr int kFiles = 200;

// The server with one more app of 200 files (page files of about 2 KB each).
class Platform {
public:
    Platform() {
        fs::create_directories(app_.path);
        for (int i = 0; i < kFiles; ++i) {
            std::ofstream out(app_.path / ("page_" + std::to_string(i) + ".json"), std::ios::binary);
            out << R"({"sys_pageID":")" << i << R"(","item":[)";
            for (int k = 0; k < 12; ++k)
                out << (k ? "," : "") << R"({"sys_moduleType":"1","data_text":"按钮 button )" << k
                    << R"(","sys_x":"10","sys_y":")" << k * 40 << R"(","sys_w":"300","sys_h":"36"})";
            out << "]}";
        }
        server_.start();
        server_.database().run(
            "INSERT INTO built_apps (appId, userId, name, createTime, folder) VALUES (?, 7, ?, ?, ?)",
            {std::stoi(kAppId), "Bench", "2026-12-01 12:00:00", app_.path.string()});
    }
    platform_server::Server& server() { return server_; }

    // Points the client's services at this server.
    void serveTheClient() const {
        ServiceSettings settings;
        settings.serviceBaseUrl = server_.baseUrl();
        settings.serviceNamespace = "http://ws.lumora.test";
        settings.deviceIdentifier = "BENCH-0001";
        settings.appVersion = "1.0";
        ServiceSettings::set(settings);
    }

    // GETs every file of the app into memory, one after the other; false when one of them failed.
    bool fetchAll() {
        for (int i = 0; i < kFiles; ++i) {
            net::HttpRequest request;
            request.url = server_.baseUrl() + "apps/" + kAppId + "/page_" + std::to_string(i) + ".json";
            net::HttpResult result = net::HttpClient::send(request);
            if (!result.completed() || result.response->status != 200) return false;
        }
        return true;
    }

private:
    Scratch app_;
    platform_server::Server server_;
};

// A fresh client home with a key window whose root is the delegate's navigation controller.
class Client {
public:
    Client() {
        ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>(1000));
        ns::Sandbox::setHome(home_.path);
        ui::Application::resetShared();
        ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
        LumoraAppDelegate::resetShared();
        nav_ = ui::NavigationController::create(std::make_shared<ui::ViewController>());
        nav_->setNavigationBarHidden(true);
        AppState::shared().navigationController = nav_;
        window_ = ui::Window::create();
        window_->setRootViewController(nav_);
        window_->makeKeyAndVisible();
    }
    ~Client() {
        ns::RunLoop::main().joinWorkers();
        LumoraAppDelegate::resetShared();
        ui::Application::resetShared();
    }

    // What the app list does, then the loader until it hands the app over to its root controller.
    bool open() {
        auto& app = LumoraAppDelegate::shared();
        auto& state = AppState::shared();
        app.rootController.reset();
        state.myCilentFlag = kAppId;
        state.clientResourcesDir = PreviewKeys::appDirectory(kAppId).string();
        ns::FileManager::createDirectory(PreviewKeys::appDirectory(kAppId));
        ns::UserDefaults::standardUserDefaults().setObject("YES", AppState::shared().initFlagKey(kAppId));
        auto loader = std::make_shared<PreviewLoadingView>();
        loader->setAppDict(ns::Value(ns::Dictionary{{"name", "Bench"}, {"iconUrl", ""}}));
        nav_->popToRootViewController(false);
        nav_->pushViewController(loader, false);
        // A worker's answer can start the next worker: settled is no worker and nothing queued.
        auto settle = [] {
            auto& loop = ns::RunLoop::main();
            do {
                loop.runUntil([&] { return loop.runningWorkers() == 0; }, 60);
            } while (loop.drain() > 0);
        };
        settle();
        ns::RunLoop::main().advance(0.2);
        settle();
        return LumoraAppDelegate::shared().rootController != nullptr;
    }

private:
    Scratch home_;
    std::shared_ptr<ui::NavigationController> nav_;
    std::shared_ptr<ui::Window> window_;
};

// The loader's requests (software.ws) and the downloads (plain GETs) since the last clear; the
// opened app's own status check (sms.ws) is not the loader's.
size_t loaderRequests(platform_server::Server& server, size_t* gets) {
    size_t calls = 0;
    *gets = 0;
    for (const auto& r : server.lastRequests()) {
        if (r.method == "GET") ++*gets;
        if (r.method == "POST" && r.target == "/software.ws") ++calls;
    }
    return calls;
}

// The platform of the whole run, serving the client again at every use: the benchmarks of the
// program run interleaved, and others set the client's services otherwise.
Platform& sharedPlatform() {
    static Platform platform;
    platform.serveTheClient();
    return platform;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration opens the app in a fresh client (timed), then fetches its files in the plain loop
// (untimed, measured on its own): the two alternate, so that a change in the machine's load
// weighs on both alike.
void BM_OpenAppCold(benchmark::State& state) {
    Platform& platform = sharedPlatform();
    double openMs = 0, fetchMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<Client>();
        auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        const bool opened = client->open();
        state.PauseTiming();
        openMs += millisecondsSince(start);
        client.reset();
        // The platform serves the app's files once an open has asked for them.
        start = std::chrono::steady_clock::now();
        const bool fetched = platform.fetchAll();
        fetchMs += millisecondsSince(start);
        state.ResumeTiming();
        if (!opened || !fetched) {
            state.SkipWithError(opened ? "a file of the plain fetch loop failed" : "the app was not opened");
            break;
        }
    }
    const double n = double(state.iterations());
    state.counters["files/s"] = benchmark::Counter(double(kFiles) * n, benchmark::Counter::kIsRate);
    state.counters["open ms"] = openMs / n;
    state.counters["fetch loop ms"] = fetchMs / n;
}
BENCHMARK(BM_OpenAppCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

const bool coldOpenComparison =
    addComparison("cold open of 200 files against fetching them in a plain loop from the same server",
                  {"plain fetch loop ms", "BM_OpenAppCold/min_time:3.000/real_time", "fetch loop ms"},
                  {"cold open ms", "BM_OpenAppCold/min_time:3.000/real_time", "open ms"});

void BM_OpenAppWarm(benchmark::State& state) {
    Platform& platform = sharedPlatform();
    Client client;
    if (!client.open()) state.SkipWithError("the first open failed");
    size_t requests = 0, gets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform.server().clearRequests();
        state.ResumeTiming();
        if (!client.open()) state.SkipWithError("the app was not opened");
        state.PauseTiming();
        requests = loaderRequests(platform.server(), &gets);
        state.ResumeTiming();
    }
    // A warm open asks software.ws app once and downloads nothing.
    state.counters["loader requests"] = double(requests);
    state.counters["downloads"] = double(gets);
}
BENCHMARK(BM_OpenAppWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
