#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A row of a reply: head picture in its frame, role mark, shown name, text and time; in the
// replies to the member with two lines under it, in a thread on a grey panel, the thread's first
// row with a link to the news item.
class InfoReplyCell : public ui::TableViewCell {
public:
    enum class Kind { ReplyToMe, ThreadRow, ThreadFirst };

    static std::shared_ptr<InfoReplyCell> create(const std::string& reuseIdentifier);
    explicit InfoReplyCell(const std::string& reuseIdentifier);

    // The text height a record keeps ("textHeight"), read back as a number.
    static double textHeightOf(const ns::Value& record);
    static double heightFor(Kind kind, const ns::Value& record);
    void fill(Kind kind, const ns::Value& record, double width);
    void setNewsAction(std::function<void()> action) { newsAction_ = std::move(action); }

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Button>& newsButton() const { return newsButton_; }

private:
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::ImageView> headFrame_, headPicture_, badge_;
    std::shared_ptr<ui::Label> nameLabel_, textLabel_, timeLabel_, newsLabel_;
    std::shared_ptr<ui::View> upperLine_, lowerLine_;
    std::shared_ptr<ui::Button> newsButton_;
    std::function<void()> newsAction_;
};
