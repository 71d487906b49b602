#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Forum/ForumTextView.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A floor of the topic screen: the author with the host badge on the topic author's floors, the floor
// number and time, the "more" button, the text, the pictures, the first two reply lines and the
// button to the remaining replies. Its elements are made once and filled for each floor.
class TiebaCommentCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TiebaCommentCell> create(double width);
    explicit TiebaCommentCell(double width);

    struct Actions {
        std::function<void()> more, openFloor, moreReplies;
        std::function<void(int line, int run)> replyTouched;  // line 1 or 2
        std::function<void(int tag)> picture;
    };
    // Fills and lays out the row; firstPictureTag is the gallery place of the floor's first picture.
    // Returns the row's height.
    double fill(const TiebaCommentInfo& floor, int firstPictureTag, const Actions& actions);

    const std::shared_ptr<ui::Button>& moreButton() const { return more_; }
    const std::shared_ptr<ui::ImageView>& hostBadge() const { return hostBadge_; }
    const std::shared_ptr<ForumTextView>& floorText() const { return text_; }
    const std::shared_ptr<ForumTextView>& replyLine(int line) const { return line == 1 ? reply1_ : reply2_; }
    const std::shared_ptr<ui::Button>& moreRepliesButton() const { return moreReplies_; }
    const std::shared_ptr<ui::View>& pictureContainer() const { return pictures_; }
    const std::shared_ptr<ui::View>& replyRule() const { return rule_; }

private:
    double width_;
    std::shared_ptr<ui::ImageView> avatar_, hostBadge_;
    std::shared_ptr<ui::Label> name_, floor_, time_;
    std::shared_ptr<ui::Button> more_, moreReplies_;
    std::shared_ptr<ui::View> cover_, pictures_, rule_, bottomRule_;
    std::shared_ptr<ForumTextView> text_, reply1_, reply2_;
    Actions actions_;
};
