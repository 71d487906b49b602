/*
 * Reads forum markup in a single pass and draws emotes into their boxes. Characters outside a
 * token are copied straight through, while those from a "#" on gather in pending until the token
 * closes and runForToken decides between a run and plain text. The text is walked in bytes, but
 * run places are counted in UTF-16 units of the analysed text.
 */
#include "Classes/Forum/InklineEmojiRun.h"

#include "Classes/Forum/InklineDeleteRun.h"
#include "Classes/Forum/InklineHostRun.h"
#include "Platform/UIKit/AttributedText.h"

namespace {

// The run a complete token stands for, or none when it is plain text.
std::shared_ptr<InklineBaseRun> runForToken(std::string_view token,
                                            const std::vector<TiebaEmoteSmallInfo>& emotes) {
    // The table is searched before the markers, so an emote with a marker's code would win, and of
    // two equal codes the first counts.
    for (const auto& emote : emotes) {
        if (emote.string != token) continue;
        auto run = std::make_shared<InklineEmojiRun>();
        run->originalText = emote.string;
        run->fileName = emote.fileName;
        return run;
    }
    if (token == InklineEmojiRun::kHostMarker) return std::make_shared<InklineHostRun>();
    if (token == InklineEmojiRun::kDeleteMarker) return std::make_shared<InklineDeleteRun>();
    return nullptr;
}

}  // namespace

bool InklineEmojiRun::drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const {
    drawPicture(canvas, box);
    return true;
}

std::string InklineEmojiRun::analyzeText(std::string_view text,
                                         std::vector<std::shared_ptr<InklineBaseRun>>& runs,
                                         const std::vector<TiebaEmoteSmallInfo>& emoteInfoArray,
                                         int64_t tag) {
    std::string analysed;
    analysed.reserve(text.size());
    std::string pending;        // an open token: "#" and what followed it
    uint64_t pendingUnits = 0;  // its length in UTF-16 units
    uint64_t unitsRead = 0;     // units of the text read so far
    uint64_t shrink = 0;        // units that earlier replacements took out
    for (size_t at = 0; at < text.size();) {
        const size_t bytes = ui::AttributedText::characterBytes(text, at);
        const std::string_view c = text.substr(at, bytes);
        at += bytes;
        unitsRead += ui::AttributedText::characterUnits(bytes);
        if (c != "#" && pending.empty()) {
            analysed += c;
            continue;
        }
        // The given-up token goes out as plain text: "#(a#(楼主)" keeps "#(a" and still yields the
        // host run.
        if (c == "#" && !pending.empty()) {
            analysed += pending;
            pending.clear();
            pendingUnits = 0;
        }
        pending += c;
        pendingUnits += ui::AttributedText::characterUnits(bytes);
        // The last character closes the token too, so an unclosed one is not lost at the end of
        // the text.
        if (c != ")" && at < text.size()) continue;
        if (auto run = runForToken(pending, emoteInfoArray)) {
            run->tag = tag;
            // The token's start in the source, less what earlier tokens took out. In
            // "ab#(楼主)#(删除)" the first run lies at 7 - 5 - 0 = 2; shrink becomes 4, and the second
            // lies at 12 - 5 - 4 = 3.
            run->range = {unitsRead - pendingUnits - shrink, 1};
            runs.push_back(std::move(run));
            analysed += ui::AttributedText::kObjectReplacement;
            shrink += pendingUnits - 1;
        } else {
            analysed += pending;
        }
        pending.clear();
        pendingUnits = 0;
    }
    return analysed;
}
