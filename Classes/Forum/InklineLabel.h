#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Forum/InklineBaseRun.h"
#include "Classes/Forum/TiebaEmoteSmallInfo.h"
#include "Platform/UIKit/AttributedText.h"
#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/Label.h"

using TiebaEmoteTable = std::vector<TiebaEmoteSmallInfo>;

// What the two rich-text labels of the forum share: a label that lays its forum markup out itself,
// line by line within its width, with the emote, host and delete pictures in the lines; that reports
// the height its text needs; and that records where its touchable pictures were drawn. Runs,
// analysed text, attributed string and touch areas are rebuilt from the text at every drawing pass and
// every height request.
class InklineLabel : public ui::Label {
public:
    // A touch area in drawing coordinates (origin at the lower-left corner, y growing upward) and the
    // run it belongs to.
    using TouchArea = std::pair<ui::Rect, std::shared_ptr<InklineBaseRun>>;

    InklineLabel(ui::Rect frame, std::shared_ptr<const TiebaEmoteTable> emoteInfoArray);

    float lineSpacing = 1.5f;
    std::optional<ui::IndexPath> indexPath;

    const std::shared_ptr<const TiebaEmoteTable>& emoteInfoArray() const { return emoteInfoArray_; }
    const std::vector<std::shared_ptr<InklineBaseRun>>& richTextRunsArray() const { return runs_; }
    const std::vector<TouchArea>& richTextRunRectDic() const { return touchAreas_; }
    const std::string& textAnalyzed() const { return textAnalyzed_; }
    const ui::AttributedText& attString() const { return attString_; }

    // Empties the runs and touch areas and reads the text's markup with this label's emotes and tag.
    std::string analyzeText(const std::string& text);
    void initAttributedString();
    // Lines x the height of one line, with the spacing between them; 0 for an empty text.
    double getLabelRealHeight();

    void draw(ui::Canvas& canvas) override;
    void touchesBegan(ui::Point p) override;
    void touchesEnded(ui::Point p) override;
    void touchesMoved(ui::Point) override {}
    void touchesCancelled(ui::Point) override {}

protected:
    // Attributes a kind of label puts on its analysed text after the font and colour.
    virtual void addLineAttributes(ui::AttributedText&) {}
    // The area that answers touches for a touchable run's box.
    virtual ui::Rect touchArea(const ui::Rect& runBox) const { return runBox; }
    virtual void reportTouchBegin(const std::shared_ptr<InklineBaseRun>& run) = 0;
    virtual void reportTouchEnd(const std::shared_ptr<InklineBaseRun>& run) = 0;

private:
    std::shared_ptr<const TiebaEmoteTable> emoteInfoArray_;
    std::vector<std::shared_ptr<InklineBaseRun>> runs_;
    std::vector<TouchArea> touchAreas_;
    std::string textAnalyzed_;
    ui::AttributedText attString_;
};
