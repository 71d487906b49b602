#pragma once

#include <memory>

#include "Classes/Forum/InklineLabel.h"

namespace ForumEmotes {

// The emote table of the rich-text labels: one entry for every key of the package's property list
// "emote" (an emote code, "#(" name ")") with its picture's name, in the list's order. Empty when the
// package has no such list.
std::shared_ptr<const TiebaEmoteTable> emoteTable();

}  // namespace ForumEmotes
