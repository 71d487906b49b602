/*
 * Gives tests their folders, entity decoding and a main run loop driven by a manual clock. The
 * fixture hands its clock to the loop in SetUp, and settle alternates waiting for workers with
 * draining the loop.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <random>

namespace testing_support {

std::filesystem::path sourceDir() {
    return LUMORA_SOURCE_DIR;
}

std::filesystem::path fixture(const std::string& relative) {
    return sourceDir() / "tests" / "fixtures" / relative;
}

std::filesystem::path outDir() {
    const char* env = std::getenv("LUMORA_TEST_OUT");
    std::filesystem::path dir = env && *env ? env : LUMORA_TEST_OUT_DEFAULT;
    std::filesystem::create_directories(dir);
    return dir;
}

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() / ("lumora-test-" + std::to_string(rd()));
        // create_directory returns false for a folder that exists, so a name in use leads to
        // another draw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ManualClockTest::SetUp() {
    clock_ = std::make_shared<ns::ManualClock>(1000.0);
    ns::RunLoop::main().reset(clock_);
}

void ManualClockTest::settle() {
    do {
        ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
    } while (loop().drain() > 0 || loop().runningWorkers() > 0);
}

std::string xmlUnescape(std::string text) {
    // &amp; comes last, so "&amp;lt;" ends as "&lt;" and not as "<".
    for (auto [from, to] : {std::pair{"&quot;", "\""}, std::pair{"&apos;", "'"}, std::pair{"&lt;", "<"},
                            std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, std::strlen(from), to);
    }
    return text;
}

void ManualClockTest::TearDown() {
    ns::RunLoop::main().reset(clock_);
}

}  // namespace testing_support
