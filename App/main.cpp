#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/Preview.h"
#include "App/Script.h"
#include "App/ScriptRunner.h"
#include "App/StartupSettings.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Map/LocationManager.h"
#include "Platform/Net/HttpClient.h"
#include "PlatformServer/Server.h"

namespace {

constexpr int kFailed = 1;
// The sample platform user of the server's seed.
constexpr const char* kUserName = "chayu_maker";
constexpr const char* kPassword = "secret123";
constexpr int kBadCommandLine = 2;

int badCommandLine(const std::string& message) {
    std::cerr << "lumora-preview: " << message << "\nTry 'lumora-preview --help'.\n";
    return kBadCommandLine;
}

int failed(const std::string& message) {
    std::cerr << "lumora-preview: " << message << "\n";
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine commandLine;
    auto options = commandLine.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return badCommandLine(commandLine.error());
    if (options->help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }

    // The whole script is read before anything runs, so a mistyped line costs no session.
    std::vector<app::ScriptCommand> commands;
    if (options->script) {
        std::ifstream in(*options->script, std::ios::binary);
        if (!in) return badCommandLine("cannot read the script " + options->script->string());
        std::stringstream text;
        text << in.rdbuf();
        app::Script script;
        auto parsed = script.parse(text.str());
        if (!parsed) return failed(options->script->string() + ": " + script.error());
        commands = std::move(*parsed);
    }

    mk::LocationSource::shared().setServicesEnabled(options->locationServices);
    mk::LocationSource::shared().setPlace(options->place);
    // The platform: our own server on a free loopback port unless one is named. It stops when the
    // program ends.
    platform_server::Server server;
    if (!options->server) {
        if (!server.start()) return failed("the platform server did not start: " + server.error());
        // The demo domains of the sample apps are folders of the server: nothing leaves the machine.
        for (const char* domain : {"teacorner.example", "lumora-demo.cn", "lumora.test"})
            net::HttpClient::routeDomain(domain, "127.0.0.1", server.port());
    }
    ServiceSettings::set(app::startupSettings(options->server ? *options->server : server.baseUrl()));

    app::Preview preview;
    // Worker threads the client started (background checks, reports) end before the program does.
    struct JoinWorkers {
        ~JoinWorkers() { ns::RunLoop::main().joinWorkers(); }
    } joinWorkers;
    const bool mainRoad = !options->snapshot && !options->script && !options->openPackaged;
    // The main job shows a first start: sign-in included. Its default sandbox is the program's
    // own scratch folder, so a session left there by an earlier run goes.
    if (mainRoad && !options->homeGiven) {
        std::error_code ignored;
        std::filesystem::remove_all(options->home, ignored);
    }
    const auto started = std::chrono::steady_clock::now();
    if (std::string problem = preview.start(options->home); !problem.empty()) return failed(problem);
    if (options->openPackaged)
        if (std::string problem = preview.openPackagedApp(); !problem.empty()) return failed(problem);

    if (options->snapshot)
        if (std::string problem = preview.snapshot(*options->snapshot); !problem.empty())
            return failed(problem);
    if (mainRoad) {
        if (std::string problem = preview.runMainRoad(options->out, kUserName, kPassword); !problem.empty())
            return failed(problem);
        if (options->timing) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("timing: main road %.2f s, beyond the apps' own timers (%.1f s) %.2f s\n", seconds,
                        app::Preview::kMainRoadTimerSeconds, seconds - app::Preview::kMainRoadTimerSeconds);
        }
    }
    if (!options->snapshot && !options->script && options->openPackaged) {
        if (std::string problem = preview.snapshot(options->out / "start.png"); !problem.empty())
            return failed(problem);
        {
            if (std::string problem = preview.waitForMainPage(10); !problem.empty()) return failed(problem);
            if (std::string problem = preview.snapshot(options->out / "main.png"); !problem.empty())
                return failed(problem);
        }
    }

    if (options->script) {
        app::ScriptRunner runner(preview);
        if (!runner.run(commands)) return failed(options->script->string() + ": " + runner.error());
    }
    return 0;
}
