#pragma once

#include <memory>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// A card of the water-flow list, 145 points wide: the picture, a title of up to two lines, the
// badge and the comment and view counts.
class DynamicInfoWaterFlowCell : public ui::View {
public:
    static constexpr float kColumnWidth = 145;

    static std::shared_ptr<DynamicInfoWaterFlowCell> create();
    DynamicInfoWaterFlowCell();

    // The card height: the picture's (by picStyle) + 72; the column width given is not used.
    static float heightForViewWithObject(const DynamicInfoCellInfo& item, float columnWidth,
                                         const DynamicInfoListInfo& info);

    void setPageInfo(std::shared_ptr<DynamicInfoListInfo> info) { pageInfo_ = std::move(info); }
    void fillViewWithObject(const DynamicInfoCellInfo& item);
    void layoutWithOffSet(double offset);

    const std::shared_ptr<ui::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& commentIcon() const { return commentIcon_; }

private:
    std::shared_ptr<DynamicInfoListInfo> pageInfo_;
    std::shared_ptr<ui::ImageView> picture_, badge_, commentIcon_, viewIcon_;
    std::shared_ptr<ui::Label> titleLabel_, commentCount_, viewCount_;
};
