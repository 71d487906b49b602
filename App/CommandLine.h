#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Map/MapTypes.h"

namespace app {

// What the command line asks of lumora-preview.
struct Options {
    bool help = false;
    std::filesystem::path home = "out/home";  // the application's sandbox
    bool homeGiven = false;                   // "--home" was on the command line
    std::filesystem::path out = "out";        // where the default run writes its snapshots
    std::optional<std::filesystem::path> snapshot;
    std::optional<std::filesystem::path> script;
    // Opens the built app of the application package at once instead of the main road.
    bool openPackaged = false;
    // The main road prints how long it took, and how much of that was beyond the app's own timers.
    bool timing = false;
    // The platform's service base URL; without it the program starts its own platform server.
    std::optional<std::string> server;
    // Where the device is, and whether its location services are on ("--location").
    std::optional<mk::Coordinate> place;
    bool locationServices = true;
};

class CommandLine {
public:
    // The options, or nothing with error() telling what is wrong.
    std::optional<Options> parse(const std::vector<std::string>& args);
    const std::string& error() const { return error_; }

    static std::string usage();

private:
    std::string error_;
};

}  // namespace app
