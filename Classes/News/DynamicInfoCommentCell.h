#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of the comments screen: head picture, badge, shown name, time, text, praise count and the
// praise button; text height + 80 points high.
class DynamicInfoCommentCell : public ui::TableViewCell {
public:
    static std::shared_ptr<DynamicInfoCommentCell> create(const std::string& reuseIdentifier);
    explicit DynamicInfoCommentCell(const std::string& reuseIdentifier);

    // The row height of a comment.
    static double heightFor(const ns::Value& comment);
    void fill(const ns::Value& comment, double width);
    // The praise button calls this with the row's comment.
    void setPraiseAction(std::function<void()> action) { praiseAction_ = std::move(action); }

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& praiseLabel() const { return praiseLabel_; }
    const std::shared_ptr<ui::Button>& praiseButton() const { return praiseButton_; }

private:
    std::shared_ptr<ui::ImageView> headFrame_, headPicture_, badge_;
    std::shared_ptr<ui::Label> nameLabel_, timeLabel_, textLabel_, praiseLabel_;
    std::shared_ptr<ui::Button> praiseButton_;
    std::shared_ptr<ui::View> separator_;
    std::function<void()> praiseAction_;
};
