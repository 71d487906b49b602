#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <random>

namespace testing_support {

std::filesystem::path sourceDir() { return LUMORA_SOURCE_DIR; }

std::filesystem::path fixture(const std::string& relative) { return sourceDir() / "tests" / "fixtures" / relative; }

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
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ManualClockTest::SetUp() {
    clock_ = std::make_shared<ns::ManualClock>(1000.0);
    ns::RunLoop::main().reset(clock_);
}

void ManualClockTest::TearDown() { ns::RunLoop::main().reset(clock_); }

}  // namespace testing_support
