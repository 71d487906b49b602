#include "Classes/Forum/ForumEmotes.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UIKit/TextEditing.h"

namespace ForumEmotes {

namespace {

// The text entries of a dictionary property list of the package, in its order.
std::vector<std::pair<std::string, std::string>> packageDictionary(const char* name) {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto path = ns::Bundle::mainBundle().pathForResource(name, "plist");
    const auto list = path ? ns::PropertyList::dictionaryWithContentsOfFile(*path) : std::nullopt;
    if (!list || !list->isDictionary()) return entries;
    for (const auto& [key, value] : list->dictionary())
        if (value.isString()) entries.emplace_back(key, value.string());
    return entries;
}

}  // namespace

std::shared_ptr<const TiebaEmoteTable> emoteTable() {
    auto table = std::make_shared<TiebaEmoteTable>();
    for (auto& [code, picture] : packageDictionary("emote")) table->push_back({picture, code});
    return table;
}

std::vector<std::pair<std::string, std::string>> faceList() {
    return packageDictionary("TBCFaceList");
}

std::string deleteBackward(const std::string& text,
                           const std::vector<std::pair<std::string, std::string>>& faces) {
    for (const auto& face : faces) {
        const std::string code = "#(" + face.first + ")";
        if (text.ends_with(code)) return text.substr(0, text.size() - code.size());
    }
    return text.substr(0, text.size() - ui::lastCharacterBytes(text));
}

}  // namespace ForumEmotes
