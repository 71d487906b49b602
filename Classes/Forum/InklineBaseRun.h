#pragma once

#include <cstdint>
#include <string>

#include "Platform/UIKit/AttributedText.h"
#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Font.h"

// A marked place of a forum text: the character that stands for an emote, the host badge or the
// delete picture in the analysed text. A touch outside every touchable run is reported with a plain
// run of this base class.
class InklineBaseRun {
public:
    static constexpr int32_t kPlainRun = 0, kHostRun = 1, kDeleteRun = 2, kEmoteRun = 4;

    struct Range {
        uint64_t location = 0;
        uint64_t length = 0;
        bool operator==(const Range&) const = default;
    };

    virtual ~InklineBaseRun() = default;

    int64_t tag = 0;
    int32_t type = kPlainRun;
    std::string originalText;
    ui::Font originalFont;
    Range range;
    bool isResponseTouch = false;

    // Marks the run's character with the attribute that leads the label back to the run.
    virtual void replaceTextWithAttributedString(ui::AttributedText& attString, int attribute) const;
    // Draws the run into its box (in the canvas's coordinates); true when the run drew itself.
    virtual bool drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const;
};
