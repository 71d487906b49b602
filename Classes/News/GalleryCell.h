/*
 * Declares a table row that shows gallery pictures and the interface through which it reports taps
 * and finished loading to its list. The setters only store their values, so the list sets the
 * items, page info and delegate first and then calls fillData. The cell is itself the delegate of
 * its scroll view, answering for pages and passing events on.
 */
#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/DynamicInfoListInfo.h"
#include "Classes/News/DynamicInfoCellInfo.h"
#include "Classes/ShareFunction/CycleDelegate.h"
#include "Classes/ShareFunction/CycleScrollView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"

// The list behind a gallery row.
class GalleryCellDelegate {
public:
    virtual ~GalleryCellDelegate() = default;
    virtual void galleryTapDelegate(int index) = 0;
    virtual void finishLoadImage() = 0;
};

// The gallery row of a gallery list: 320 x 160 pictures of the gallery items, cycling every 3 s
// when there are two or more, with the shown item's badge and title on a bar at the bottom.
class GalleryCell : public ui::TableViewCell, public CycleDelegate {
public:
    static constexpr double kInterval = 3.0;

    static std::shared_ptr<GalleryCell> create(const std::string& reuseIdentifier);
    explicit GalleryCell(const std::string& reuseIdentifier);
    ~GalleryCell() override;

    void setPageInfo(std::shared_ptr<DynamicInfoListInfo> info) { pageInfo_ = std::move(info); }
    void setCellInfoArray(std::vector<DynamicInfoCellInfo> items) { cellInfoArray_ = std::move(items); }
    void setDelegate(std::weak_ptr<GalleryCellDelegate> delegate) { delegate_ = std::move(delegate); }
    // The cell must be owned by a shared_ptr, as create arranges, because the fill takes pointers
    // to itself.
    void fillData();
    // An index outside the items is ignored and the bar stays as it is.
    void showStatusWithIndex(int64_t index);
    // Needs at least one item, since it reads the first without a check; fillData makes sure of
    // that.
    void showTheFirstPic();

    const std::shared_ptr<CycleScrollView>& galleryView() const { return galleryView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& badge() const { return badge_; }

    int64_t totalPagesCount() override;
    // Gives null for an index outside the pictures.
    std::shared_ptr<ui::View> fetchContentViewAtIndex(int64_t index) override;
    void tapActionBlock(int64_t index) override;
    void currentPage(int64_t index) override;
    void finishLoad() override;

private:
    std::shared_ptr<ui::ImageView> pictureFor(const DynamicInfoCellInfo& item);

    std::shared_ptr<DynamicInfoListInfo> pageInfo_;
    std::vector<DynamicInfoCellInfo> cellInfoArray_;
    // Held weakly, so a row doesn't keep its list alive; events are dropped once the list is gone.
    std::weak_ptr<GalleryCellDelegate> delegate_;
    // One view per item in item order, filled only when there are two or more.
    std::vector<std::shared_ptr<ui::ImageView>> pictures_;
    std::shared_ptr<ui::ImageView> single_;
    // Null until a fill with two or more items, and again after showTheFirstPic.
    std::shared_ptr<CycleScrollView> galleryView_;
    std::shared_ptr<ui::ImageView> titleBar_, badge_, rowLine_;
    std::shared_ptr<ui::Label> titleLabel_;
};
