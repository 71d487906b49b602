#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Forum/InklineImageRun.h"
#include "Classes/Forum/TiebaEmoteSmallInfo.h"

// An emote of a forum text, drawn filling its square. Its class also reads the forum markup.
class InklineEmojiRun : public InklineImageRun {
public:
    static constexpr std::string_view kHostMarker = "#(楼主)";
    static constexpr std::string_view kDeleteMarker = "#(删除)";

    InklineEmojiRun() { type = kEmoteRun; }

    bool drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const override;

    // Reads the forum markup of `text`: every emote code of the table, host marker "#(楼主)" and
    // delete marker "#(删除)" becomes one U+FFFC in the returned analysed text and one run, appended
    // to `runs` in text order with the tag and its place in UTF-16 units. A token starts at any "#"
    // and ends at the first ")" after it (another "#" gives up the open token and starts anew);
    // everything else, unknown codes and unclosed tokens included, stays as it is.
    static std::string analyzeText(std::string_view text, std::vector<std::shared_ptr<InklineBaseRun>>& runs,
                                   const std::vector<TiebaEmoteSmallInfo>& emoteInfoArray, int64_t tag);
};
