#pragma once

#include <filesystem>
#include <string>

#include "App/Script.h"

namespace app {

// What a scripted session acts on. Each operation returns an empty text when it was carried out,
// or why it could not be.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual std::string tapText(const std::string& text) = 0;
    virtual std::string tapPoint(double x, double y) = 0;
    virtual std::string type(const std::string& text) = 0;
    virtual std::string key(ScriptKey key) = 0;
    // A stroke of 100 points across the middle of the screen.
    virtual std::string swipe(SwipeDirection direction) = 0;
    // A stroke from a point of the screen by a distance.
    virtual std::string stroke(double x, double y, double dx, double dy) = 0;
    virtual std::string wait(double seconds) = 0;
    virtual std::string snapshot(const std::filesystem::path& file) = 0;
    // Runs the program until a view shows the text, for a bounded time.
    virtual std::string expect(const std::string& text) = 0;
    // The payment application ends the payment in progress with that result status and returns to
    // the client (9000 paid, 6001 cancelled, 4000 failed).
    virtual std::string pay(int resultStatus) = 0;
};

}  // namespace app
