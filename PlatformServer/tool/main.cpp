// lumora-platform-server: the stand-in platform services on 127.0.0.1 until SIGINT or SIGTERM.
// Its first line on stdout is the address it listens on.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "PlatformServer/Server.h"

namespace {
void usage() {
    std::cerr
        << "usage: lumora-platform-server [--port N] [--database FILE] [--seed DIR] [--files DIR] "
           "[--control]\n"
           "  --port N         port on 127.0.0.1 (default 0: any free port)\n"
           "  --database FILE  SQLite file; seeded when it does not exist yet (default: a temporary file)\n"
           "  --seed DIR       folder of *.sql files run in name order on a new database\n"
           "  --files DIR      folder served to plain GETs (default: a temporary folder)\n"
           "  --control        for tests: answer POST /control (faults) and GET /control/requests\n"
           "                   (the recorded requests, passwords included)\n";
}
}  // namespace

int main(int argc, char** argv) {
    platform_server::ServerOptions options;
    // Zero unless --control is given, whose branch below puts the default back.
    options.keptRequests = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Returns the argument after the current flag and moves i onto it, so the loop does not
        // read it as a flag: with "--port 8080" at i = 1 it returns argv[2] and the loop goes on
        // at 3. A flag with nothing after it ends the program with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port")
            options.port = std::atoi(value().c_str());
        else if (arg == "--database")
            options.databasePath = value();
        else if (arg == "--seed")
            options.seedDir = value();
        else if (arg == "--files")
            options.filesDir = value();
        else if (arg == "--control") {
            options.controlEndpoints = true;
            // Read from a fresh ServerOptions so that the default number is not repeated here.
            options.keptRequests = platform_server::ServerOptions().keptRequests;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }

    // The signals are taken by sigwait below, not by any thread of the server.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the server is made, because new threads inherit the signal mask of the
    // thread that creates them. A signal that arrives during start stays pending until sigwait
    // takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    platform_server::Server server(options);
    if (!server.start()) {
        std::cerr << "lumora-platform-server: " << server.error() << "\n";
        return 1;
    }
    // endl flushes, so a program reading through a pipe gets the address before this thread
    // blocks.
    std::cout << server.baseUrl() << std::endl;
    int received = 0;
    // Taking the signal here replaces its default action, which would end the process before
    // stop() ran.
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
