// Feeds arbitrary bytes to the SOAP reply reader, whole and in two pieces: the collected reply
// must not depend on how the bytes arrive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Classes/ShareFunction/PublicOutInfo.h"

namespace {
class ChunkedReader : public PublicOutInfo {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<ns::XmlError> error;
    PublicOutInfo whole;
    whole.parseXMLFileWithData(bytes, &error);

    ChunkedReader pieces;
    ns::XmlParser parser(pieces);
    const size_t cut = size / 2;
    const bool wellFormed = parser.parse({bytes.substr(0, cut), bytes.substr(cut)});
    if (wellFormed != !error.has_value()) std::abort();
    if (wellFormed && pieces.info() != whole.info()) std::abort();
    return 0;
}
