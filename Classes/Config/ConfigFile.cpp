/*
 * Reads JSON configuration files and checks their shape. read goes through three steps, a path
 * from PlainName::join, the file's bytes and the parsed object, and gives nothing as soon as one
 * fails. readObject hides that failure behind an empty object, so callers that must tell a missing
 * file from an empty one need read.
 */
#include "Classes/Config/ConfigFile.h"

#include <cstdio>
#include <memory>

#include "Classes/ShareFunction/JsonObject.h"
#include "Classes/ShareFunction/PlainName.h"

namespace {

std::optional<std::string> readText(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, n);
    // A folder opens but does not read.
    if (std::ferror(file.get())) return std::nullopt;
    // An empty file gives an empty text, not nothing; JsonObject then judges it.
    return text;
}

bool isScalar(const ns::Value& value) {
    return !value.isArray() && !value.isDictionary();
}

}  // namespace

std::optional<ns::Value> ConfigFile::read(const std::string& fileName, const std::string& dir) {
    auto path = PlainName::join(dir, fileName);
    if (!path) return std::nullopt;
    auto text = readText(*path);
    if (!text) return std::nullopt;
    return JsonObject::ofText(*text);
}

ns::Value ConfigFile::readObject(const std::string& fileName, const std::string& dir) {
    return read(fileName, dir).value_or(ns::Value(ns::Dictionary{}));
}

bool ConfigFile::hasPageShape(const ns::Value& object) {
    if (!object.isDictionary()) return false;
    for (const auto& [key, value] : object.dictionary()) {
        if (key != "item") {
            // Nested lists and objects are allowed under "item" only.
            if (!isScalar(value)) return false;
        } else if (!value.isArray()) {
            return false;
        } else {
            for (const ns::Value& element : value.array())
                if (!element.isDictionary()) return false;
        }
    }
    // An empty object passes, and so does one without "item".
    return true;
}
