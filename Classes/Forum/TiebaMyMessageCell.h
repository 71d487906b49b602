#pragma once

#include <functional>
#include <memory>

#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/TiebaMyMessageListInfo.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A message row: the author's picture and name, his text, in a speech bubble the member's text that
// was answered, then the forum, the time and the reply button.
class TiebaMyMessageCell : public ui::TableViewCell {
public:
    static std::shared_ptr<TiebaMyMessageCell> create(const std::shared_ptr<const TiebaEmoteTable>& emotes);
    using ui::TableViewCell::TableViewCell;

    // Lays the row out for the message in a table of that width; returns its height.
    double fill(const TiebaMyMessageListInfo& message, double width, std::function<void()> reply);

    const std::shared_ptr<ui::ImageView>& avatar() const { return avatar_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return name_; }
    const std::shared_ptr<InklineView>& contentText() const { return text_; }
    const std::shared_ptr<ui::ImageView>& bubble() const { return bubble_; }
    const std::shared_ptr<InklineView>& myContentText() const { return myText_; }
    const std::shared_ptr<ui::Label>& forumLabel() const { return forum_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return time_; }
    const std::shared_ptr<ui::Button>& replyButton() const { return replyBtn_; }

private:
    void build(const std::shared_ptr<const TiebaEmoteTable>& emotes);

    std::shared_ptr<ui::ImageView> avatar_, bubble_;
    std::shared_ptr<ui::Label> name_, forum_, time_;
    std::shared_ptr<InklineView> text_, myText_;
    std::shared_ptr<ui::Button> replyBtn_;
    std::shared_ptr<ui::View> line_;
    std::function<void()> reply_;
};
