#pragma once

#include <memory>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// What the two card cells of a card list share: a picture 320 wide at the top, a title with a
// badge and the counts and time below it or on a banner over it.
class DynamicInfoCardCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;

    void setPageInfo(std::shared_ptr<DynamicInfoListInfo> info) { pageInfo_ = std::move(info); }
    // The cell writes a default picture size into the item.
    void setCellInfo(DynamicInfoCellInfo* info) { cellInfo_ = info; }
    void setRow(int row) { row_ = row; }
    virtual void fillData() = 0;
    virtual void layoutUIWithOffset(double offset) = 0;

    const std::shared_ptr<ui::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& rowLine() const { return rowLine_; }
    const std::shared_ptr<ui::ImageView>& badge() const { return badge_; }

protected:
    // The views, added to the container (the content view or the banner) in this order.
    void configUI(const std::shared_ptr<ui::View>& container);
    // Texts, picture (height P, placeholder by picStyle) and badge shared by both cards; the
    // default picture height is written into an item without a picture size.
    void fillCommon(float defaultHeight, const ui::Color& defaultTitle);
    void finishFill();

    std::shared_ptr<DynamicInfoListInfo> pageInfo_;
    DynamicInfoCellInfo* cellInfo_ = nullptr;
    int row_ = 0;
    float pictureHeight_ = 0;
    std::shared_ptr<ui::ImageView> picture_, commentIcon_, viewIcon_, badge_, rowLine_;
    std::shared_ptr<ui::Label> titleLabel_, commentCount_, viewCount_, timeLabel_;
};
