/*
 * Reads the emote lists of the package and edits text that contains emote codes. Both lists come
 * through packageDictionary(), which keeps what it has read. The text view functions convert the
 * selection, counted in UTF-16 units, to byte positions in the UTF-8 text, build the new text and
 * then set the caret again.
 */
#include "Classes/Forum/ForumEmotes.h"

#include <map>
#include <mutex>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextEditing.h"

namespace ForumEmotes {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The text entries of a dictionary property list of the package, in its order. The package does not
// change while the program runs, so each file is read once.
Entries packageDictionary(const char* name) {
    const auto path = ns::Bundle::mainBundle().pathForResource(name, "plist");
    if (!path) return {};
    static std::mutex lock;
    static std::map<std::string, Entries> read;
    // Held during the reading too, so two threads cannot read the same file twice. Callers get a
    // copy of the entries.
    std::lock_guard<std::mutex> guard(lock);
    if (auto known = read.find(*path); known != read.end()) return known->second;
    Entries entries;
    const auto list = ns::PropertyList::dictionaryWithContentsOfFile(*path);
    if (list && list->isDictionary())
        for (const auto& [key, value] : list->dictionary())
            if (value.isString()) entries.emplace_back(key, value.string());
    // An unreadable list is remembered as empty and not tried again.
    return read.emplace(*path, std::move(entries)).first->second;
}

}  // namespace

std::shared_ptr<const TiebaEmoteTable> emoteTable() {
    auto table = std::make_shared<TiebaEmoteTable>();
    // The list maps code to picture, while a table entry takes the picture first.
    for (auto& [code, picture] : packageDictionary("emote")) table->push_back({picture, code});
    return table;
}

Entries faceList() {
    return packageDictionary("TBCFaceList");
}

std::string deleteBackward(const std::string& text,
                           const std::vector<std::pair<std::string, std::string>>& faces) {
    for (const auto& face : faces) {
        // With the face "smile", "hi#(smile)" loses 8 bytes and becomes "hi"; a code with an
        // unlisted name loses just its ")".
        const std::string code = "#(" + face.first + ")";
        if (text.ends_with(code)) return text.substr(0, text.size() - code.size());
    }
    return text.substr(0, text.size() - ui::lastCharacterBytes(text));
}

void insertCode(ui::TextView& view, const std::string& code) {
    const ui::TextRange selection = view.selectedRange();
    const std::string& text = view.text();
    const std::string before = ns::utf16Prefix(text, selection.location);
    // The byte length of the prefix is the cutting point: in "é1" a caret at 1 gives a prefix of 2
    // bytes.
    view.setText(before + code + text.substr(before.size()));
    view.setSelectedRange({ns::utf16Length(before + code), 0});
}

void deleteBackward(ui::TextView& view, const std::vector<std::pair<std::string, std::string>>& faces) {
    const ui::TextRange selection = view.selectedRange();
    if (selection.location == 0) return;
    const std::string& text = view.text();
    const std::string before = ns::utf16Prefix(text, selection.location);
    // The selection length is in UTF-16 units as well, so it is measured off the text that follows
    // the prefix.
    const std::string selected = ns::utf16Prefix(text.substr(before.size()), selection.length);
    const std::string after = text.substr(before.size() + selected.size());
    const std::string kept = selection.length > 0 ? before : deleteBackward(before, faces);
    view.setText(kept + after);
    view.setSelectedRange({ns::utf16Length(kept), 0});
}

}  // namespace ForumEmotes
