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
    bool runUntil(const std::function<bool()>& done, double bound = 10) { return loop().runUntil(done, bound); }

    std::shared_ptr<ns::ManualClock> clock_;
};

}  // namespace testing_support
