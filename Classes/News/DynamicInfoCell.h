#pragma once

#include <memory>
#include <optional>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// A plain news row, 90 points: title, note, counts, time and a small picture on the left, on the
// right or none. Without a list configuration (favourites, collections) it shows its default look.
class DynamicInfoCell : public ui::TableViewCell {
public:
    static std::shared_ptr<DynamicInfoCell> create(const std::string& reuseIdentifier);
    explicit DynamicInfoCell(const std::string& reuseIdentifier);

    void setPageInfo(std::shared_ptr<DynamicInfoListInfo> info) { pageInfo_ = std::move(info); }
    // The cell writes back the tidied counts and time.
    void setCellInfo(DynamicInfoCellInfo* info) { cellInfo_ = info; }
    // A record that no list of the news module holds: the cell keeps it.
    void setOwnCellInfo(DynamicInfoCellInfo info) {
        ownCellInfo_ = std::move(info);
        cellInfo_ = &*ownCellInfo_;
    }
    void setRow(int row) { row_ = row; }
    void fillData();

    void noImageWithOffset(double offset);
    void imageOnLeftWithOffset(double offset);
    void imageOnRightWithOffset(double offset);

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& leftPicture() const { return leftPic_; }
    const std::shared_ptr<ui::ImageView>& rightPicture() const { return rightPic_; }
    const std::shared_ptr<ui::ImageView>& badge() const { return badge_; }
    const std::shared_ptr<ui::ImageView>& commentIcon() const { return commentIcon_; }
    const std::shared_ptr<ui::ImageView>& rowLine() const { return rowLine_; }

private:
    void configUI();
    enum class Layout { None, Left, Right, Unset };
    void layout(Layout layout, double offset);

    std::shared_ptr<DynamicInfoListInfo> pageInfo_;
    DynamicInfoCellInfo* cellInfo_ = nullptr;
    std::optional<DynamicInfoCellInfo> ownCellInfo_;
    int row_ = 0;
    Layout layout_ = Layout::Unset;
    std::shared_ptr<ui::ImageView> background_, leftPic_, rightPic_, commentIcon_, viewIcon_, badge_,
        rowLine_;
    std::shared_ptr<ui::Label> titleLabel_, noteLabel_, commentCount_, viewCount_, timeLabel_;
};
