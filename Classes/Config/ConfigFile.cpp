#include "Classes/Config/ConfigFile.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/ZRJSON.h"

namespace {

bool isUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> readText(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
    // A folder opens but does not read.
    if (std::ferror(file.get()) || !isUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace

ns::Value ConfigFile::readObject(const std::string& fileName, const std::string& dir) {
    ns::Value empty{ns::Dictionary{}};
    auto path = ConfigValue::resourcePath(dir, fileName);
    if (!path) return empty;
    auto text = readText(*path);
    if (!text) return empty;
    auto object = ZRJSON().objectWithString(*text);
    if (!object || !object->isDictionary()) return empty;
    return std::move(*object);
}
