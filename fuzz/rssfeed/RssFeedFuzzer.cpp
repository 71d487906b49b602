// Feeds arbitrary bytes to the feed reader, as they come and as GB18030 bytes of the same text: the
// reader must not fail on either, and the items of a UTF-8 text must not depend on the encoding it
// travelled in.
#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/Forms/DynamicRSSFeedReader.h"
#include "Platform/Foundation/Text.h"

namespace {

// GB18030 bytes of a UTF-8 text; nothing when iconv cannot write them.
std::optional<std::string> toGb18030(std::string_view text) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto direct = DynamicRSSFeedReader::readItems(bytes);
    for (const auto& item : direct)
        if (!ns::isValidUtf8(item.title) || !ns::isValidUtf8(item.link) || !ns::isValidUtf8(item.pubdate))
            std::abort();

    // A UTF-8 text with characters outside ASCII, sent as GB18030, reads to the same items.
    if (!ns::isValidUtf8(bytes)) return 0;
    const bool wide =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    auto gb = toGb18030(bytes);
    if (!wide || !gb || ns::isValidUtf8(*gb)) return 0;
    if (bytes.find("encoding") != std::string_view::npos) return 0;  // a declaration of its own may differ
    if (DynamicRSSFeedReader::readItems(*gb) != direct) std::abort();
    return 0;
}
