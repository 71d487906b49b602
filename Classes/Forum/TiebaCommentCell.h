#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/ReplyRichTextView.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A floor of the topic screen: the author with the host badge on the topic author's floors, the floor
// number and time, the "more" button, the text, the pictures, the first two reply lines and the
// button to the remaining replies. Its elements are made once and filled for each floor.
class TiebaCommentCell : public ui::TableViewCell,
                         public InklineViewDelegate,
                         public ReplyRichTextViewDelegate {
public:
    // The cell hears the touches of its texts; their emotes come from the table.
    static std::shared_ptr<TiebaCommentCell> create(double width,
                                                    std::shared_ptr<const TiebaEmoteTable> emotes);
    TiebaCommentCell(double width, std::shared_ptr<const TiebaEmoteTable> emotes);

    struct Actions {
        std::function<void()> more, openFloor, moreReplies;
        std::function<void(int line, int run)> replyTouched;  // line 1 or 2, the run kind
        std::function<void(int tag)> picture;
    };
    // Fills and lays out the row; firstPictureTag is the gallery place of the floor's first picture.
    // Returns the row's height.
    double fill(const TiebaCommentInfo& floor, int firstPictureTag, const Actions& actions);

    const std::shared_ptr<ui::Button>& moreButton() const { return more_; }
    const std::shared_ptr<ui::ImageView>& hostBadge() const { return hostBadge_; }
    const std::shared_ptr<InklineView>& floorText() const { return text_; }
    const std::shared_ptr<ReplyRichTextView>& replyLine(int line) const {
        return line == 1 ? reply1_ : reply2_;
    }

    void inklineViewTouchEndRun(InklineView& label, const std::shared_ptr<InklineBaseRun>& run) override;
    void replyRichTextViewTouchEndRun(ReplyRichTextView& label,
                                      const std::shared_ptr<InklineBaseRun>& run) override;
    const std::shared_ptr<ui::Button>& moreRepliesButton() const { return moreReplies_; }
    const std::shared_ptr<ui::View>& pictureContainer() const { return pictures_; }
    const std::shared_ptr<ui::View>& replyRule() const { return rule_; }

private:
    double width_;
    std::shared_ptr<ui::ImageView> avatar_, hostBadge_;
    std::shared_ptr<ui::Label> name_, floor_, time_;
    std::shared_ptr<ui::Button> more_, moreReplies_;
    std::shared_ptr<ui::View> cover_, pictures_, rule_, bottomRule_;
    std::shared_ptr<InklineView> text_;
    std::shared_ptr<ReplyRichTextView> reply1_, reply2_;
    Actions actions_;
};
