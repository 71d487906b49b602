#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace sdk {

// The calls a stand-in SDK received, in order, for tests to read.
class SdkRecord {
public:
    void add(std::string entry);
    std::vector<std::string> entries() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

}  // namespace sdk
