// Reads arbitrary bytes as a property list; whatever reads must write and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = ns::PropertyList::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    const auto written = ns::PropertyList::write(*value);
    if (!written) std::abort();
    const auto again = ns::PropertyList::read(*written);
    if (!again || *again != *value) std::abort();
    return 0;
}
