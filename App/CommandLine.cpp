/*
 * Turns the program's argument list into an Options value, or into nothing plus an error text kept
 * in the CommandLine object. One pass walks the arguments from left to right; an option either
 * sets a flag or takes the argument after it as its value by moving the index on. The first
 * problem ends the pass, so the caller gets no half-filled options. Each parse clears the error
 * text first, so it tells about the latest call.
 */
#include "App/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace app {

namespace {

// "LAT,LON" in decimal degrees, or "off".
bool parseLocation(const std::string& text, Options& options) {
    if (text == "off") {
        options.locationServices = false;
        return true;
    }
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    // Reads one half of the pair. The whole text must be a number within plus or minus the limit:
    // strtod stops at the first character it can't use, so for "1,2,3" the second half "2,3" stops
    // at the comma and is refused. An empty half needs its own test, because strtod leaves end on
    // the closing zero there as if all had been read. NaN needs isfinite, since its comparison
    // with the limit is false.
    auto number = [](const std::string& part, double limit) -> std::optional<double> {
        char* end = nullptr;
        double v = std::strtod(part.c_str(), &end);
        if (part.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
        return v;
    };
    auto latitude = number(text.substr(0, comma), 90);
    auto longitude = number(text.substr(comma + 1), 180);
    if (!latitude || !longitude) return false;
    // The place is set after both halves have passed, so a bad longitude leaves no latitude
    // behind. For "52.5,13.4" it becomes latitude 52.5 and longitude 13.4.
    options.place = mk::Coordinate{*latitude, *longitude};
    return true;
}

}  // namespace

std::optional<Options> CommandLine::parse(const std::vector<std::string>& args) {
    error_.clear();
    Options options;
    // Holds the options with a value that have been met so far, to refuse a second one. The plain
    // flags stay out of it, as repeating them changes nothing.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The pass goes on after this flag, so a mistake later in the line still makes the
            // parse fail.
            options.help = true;
            continue;
        }
        if (arg == "--open-packaged") {
            options.openPackaged = true;
            continue;
        }
        if (arg == "--timing") {
            options.timing = true;
            continue;
        }
        if (arg == "--location") {
            if (!seen.insert(arg).second) {
                error_ = arg + " given twice";
                return std::nullopt;
            }
            // A missing value and an unreadable one share this message. The index moves on only
            // after the value has been read, and without that step the loop would meet the value
            // again as an unexpected argument.
            if (i + 1 >= args.size() || !parseLocation(args[i + 1], options)) {
                error_ = "--location needs LAT,LON or off";
                return std::nullopt;
            }
            ++i;
            continue;
        }
        if (arg == "--server") {
            if (!seen.insert(arg).second) {
                error_ = arg + " given twice";
                return std::nullopt;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error_ = arg + " needs a value";
                return std::nullopt;
            }
            std::string url = args[++i];
            if (!url.starts_with("http://") && !url.starts_with("https://")) {
                error_ = "--server needs an http:// or https:// address";
                return std::nullopt;
            }
            // The stored address ends in exactly the slash it came with or the one added here, so
            // a relative path can be appended directly: a base ending in "/api" is kept as
            // "/api/".
            if (!url.ends_with("/")) url += "/";
            options.server = url;
            continue;
        }
        // The four path options share the value handling below. Just one of these pointers is set
        // when the chain ends: target for a path that has a default, optional for one that may
        // stay absent.
        std::filesystem::path* target = nullptr;
        std::optional<std::filesystem::path>* optional = nullptr;
        if (arg == "--home")
            target = &options.home;
        else if (arg == "--out")
            target = &options.out;
        else if (arg == "--snapshot")
            optional = &options.snapshot;
        else if (arg == "--script")
            optional = &options.script;
        else {
            error_ = arg.starts_with("-") ? "unknown option " + arg : "unexpected argument " + arg;
            return std::nullopt;
        }
        // Comes before the test for a value, so "--out a --out" is reported as given twice and not
        // as lacking a value.
        if (!seen.insert(arg).second) {
            error_ = arg + " given twice";
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error_ = arg + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it begins with: "--out --timing" names a folder
        // "--timing" and doesn't switch timing on.
        const std::string& value = args[++i];
        // Comparing the path with its default could not tell this, because the user may give the
        // default folder by name.
        if (target == &options.home) options.homeGiven = true;
        if (target)
            *target = value;
        else
            *optional = value;
    }
    return options;
}

// Returns the text and prints nothing. The default folders are written out by hand here and again
// as the initial values in Options, so a change to one needs the other.
std::string CommandLine::usage() {
    return "Usage: lumora-preview [options]\n"
           "\n"
           "Starts the Lumora preview client on the stand-in phone platform, with a platform server of\n"
           "its own on 127.0.0.1 (seeded with the sample platform user and his apps) unless --server\n"
           "is given. Without --snapshot, --script or --open-packaged it takes the main road: signs in\n"
           "as the sample platform user, shows his app list, opens the sample app (start page, main\n"
           "page, a tap), goes back to the list and opens the second app by scanning a QR picture of\n"
           "its address; every screen on the way is written as a PNG to OUT, and each file's path is\n"
           "printed with a summary.\n"
           "\n"
           "Options:\n"
           "  --help           show this text\n"
           "  --home DIR       the application's sandbox folder (default: out/home, emptied before the\n"
           "                   main job so that it starts as a first start)\n"
           "  --open-packaged  open the built app of the application package at once and write\n"
           "                   OUT/start.png and, after its splash, OUT/main.png\n"
           "  --server URL     use the platform at URL instead of starting one\n"
           "  --timing         after the main road, print how long it took and how much of that\n"
           "                   was beyond the apps' own timers (the splash, a hand-over, a dialog's fade)\n"
           "  --out DIR        where the default run writes its snapshots (default: out)\n"
           "  --snapshot FILE  write a PNG of the window after start-up\n"
           "  --location LAT,LON  where the device is, in decimal degrees; \"off\" turns the\n"
           "                   location services off (default: on, place unknown)\n"
           "  --script FILE    run a scripted session, one command a line:\n"
           "                     tap \"text\"        tap the first view showing the text\n"
           "                     tap X Y           tap the point (X, Y) of the window, in points\n"
           "                     type \"text\"       type into the field being edited\n"
           "                     swipe right|left|up|down\n"
           "                     wait SECONDS      run the program for that long\n"
           "                     snapshot FILE     write a PNG of the window\n"
           "                     expect \"text\"     wait up to 10 s for a view showing the text\n"
           "                   blank lines and lines starting with # are skipped; in quoted texts\n"
           "                   \\\" stands for a quote and \\\\ for a backslash\n"
           "\n"
           "Exit status: 0 done, 1 a script line or a snapshot failed, 2 a bad command line.\n";
}

}  // namespace app
