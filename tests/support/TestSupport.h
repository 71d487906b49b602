#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Foundation/RunLoop.h"

namespace testing_support {

// The project's source folder (fixtures live under tests/fixtures).
std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& relative);
// Where a test run leaves files for a person to look at (snapshots); created on demand.
std::filesystem::path outDir();

// XML character data with its five entity references replaced.
std::string xmlUnescape(std::string text);

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Base fixture: the main run loop on a manual clock, reset before and after each test.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ns::RunLoop& loop() { return ns::RunLoop::main(); }
    void advance(double seconds) { loop().advance(seconds); }
    bool runUntil(const std::function<bool()>& done, double bound = 10) {
        return loop().runUntil(done, bound);
    }
    // Serves the main loop until the platform server shows what is waited for. The server wakes
    // nothing on the main thread, so it is looked at every hundredth of a second.
    bool runUntilServer(const std::function<bool()>& seen) {
        for (int tries = 0; tries < 3000; ++tries)
            if (runUntil(seen, 0.01)) return true;
        return false;
    }
    // Runs the main loop until the worker threads are done and their results handed over; a
    // result may start another worker (a call chain): until none runs.
    void settle();
    // Toasts and their timers gone.
    void clearToasts() {
        advance(3);
        loop().drain();
    }

    std::shared_ptr<ns::ManualClock> clock_;
};

}  // namespace testing_support
