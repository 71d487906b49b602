#pragma once

#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The card of one push message in the system notices: its title, the time it arrived, its text,
// a line and the way to its page. Its row is 129.5 points plus the height of the text.
class SystemPushCell : public ui::TableViewCell {
public:
    static constexpr double kContentWidth = 258;

    // The cell of the layout: its labels, picture and card.
    static std::shared_ptr<SystemPushCell> create();
    SystemPushCell();

    // The height the message's text needs in the 12-point system font at the content width.
    static double contentHeight(const ns::Value& message);
    // The row height of the message (adjsutHeight:).
    static double adjsutHeight(const ns::Value& message) { return contentHeight(message) + 129.5; }

    void setDataDic(ns::Value message) { dataDic_ = std::move(message); }
    const ns::Value& dataDic() const { return dataDic_; }
    void fillData();

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<ui::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<ui::ImageView>& image() const { return image_; }
    const std::shared_ptr<ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<ui::View>& line1() const { return line1_; }

private:
    ns::Value dataDic_;
    std::shared_ptr<ui::Label> titleLabel_, timeLabel_, contentLabel_, detailLabel_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::View> bgView_, line1_;
};
