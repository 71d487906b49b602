#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Forum/InklineLabel.h"
#include "Platform/UIKit/TextView.h"

namespace ForumEmotes {

// The emote table of the rich-text labels: one entry for every key of the package's property list
// "emote" (an emote code, "#(" name ")") with its picture's name, in the list's order. Empty when the
// package has no such list.
std::shared_ptr<const TiebaEmoteTable> emoteTable();

// The face list of the emote keyboard: the package's property list "TBCFaceList", emote names (the
// text between "#(" and ")") with their key pictures' names ("image_editoricon<n>"), in the list's order.
std::vector<std::pair<std::string, std::string>> faceList();

// The text without its last character, or without its last emote code "#(name)" when it ends with one
// of a face list name.
std::string deleteBackward(const std::string& text,
                           const std::vector<std::pair<std::string, std::string>>& faces);

// An emote key of the forum's inputs: the code goes in at the start of the selection (a selected
// range stays as it is) and the caret right after it.
void insertCode(ui::TextView& view, const std::string& code);
// The backspace of the forum's inputs: nothing while the caret or the selection starts the text; a
// selection is deleted; otherwise the text before the caret loses its emote code or one character.
// The caret stays where the deletion began.
void deleteBackward(ui::TextView& view, const std::vector<std::pair<std::string, std::string>>& faces);

}  // namespace ForumEmotes
