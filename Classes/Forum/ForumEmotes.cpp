#include "Classes/Forum/ForumEmotes.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"

namespace ForumEmotes {

std::shared_ptr<const TiebaEmoteTable> emoteTable() {
    auto table = std::make_shared<TiebaEmoteTable>();
    const auto path = ns::Bundle::mainBundle().pathForResource("emote", "plist");
    const auto list = path ? ns::PropertyList::dictionaryWithContentsOfFile(*path) : std::nullopt;
    if (!list || !list->isDictionary()) return table;
    for (const auto& [code, picture] : list->dictionary())
        if (picture.isString()) table->push_back({picture.string(), code});
    return table;
}

}  // namespace ForumEmotes
