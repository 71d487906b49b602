#pragma once

#include <memory>

#include "Classes/Config/NineViewInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TableView.h"

class CustomButton;
class MainController;

// The nine-grid component (module type codes 9 and 4006): picture buttons with captions in rows
// of columnNum, scrolling vertically in the item; a picture tap opens the entry's page.
// NineView2 (4007) and NineView3 (4008) differ only in the points kept in Look.
class NineView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static std::shared_ptr<NineView> create(ui::Rect frame, std::shared_ptr<NineViewInfo> info);
    NineView(ui::Rect frame, std::shared_ptr<NineViewInfo> info);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    const std::shared_ptr<NineViewInfo>& nineViewInfo() const { return nineViewInfo_; }
    const ns::Array& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& nineTableView() const { return nineTableView_; }

    // The geometry computed at creation.
    int pageColumns() const { return pageColumns_; }
    int itemWidth() const { return itemWidth_; }
    int itemHeight() const { return itemHeight_; }
    int picHeight() const { return picHeight_; }
    int rowHeight() const { return rowHeight_; }
    int rowNumber() const { return rowNumber_; }
    int buttonTag() const { return look_.buttonTag; }
    int captionTag() const { return look_.buttonTag + 1; }

    // One section of rowNumber rows, each rowHeight high; the rows themselves take no taps.
    int numberOfRowsInSection(ui::TableView&, int) override { return rowNumber_; }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return rowHeight_; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

    // The picture button's action: opens the entry's page; its nFlag is not consulted.
    void goNext(CustomButton& button);

protected:
    struct Look {
        int buttonTag = 100;
        bool captionOverPicture = false;  // NineView3
        bool pictureAtOwnSize = false;    // NineView2
        bool cellColour = false;          // NineView2
    };
    template <class T>
    static std::shared_ptr<T> make(ui::Rect frame, std::shared_ptr<NineViewInfo> info, Look look) {
        auto view = std::make_shared<T>(frame, std::move(info));
        view->look_ = look;
        view->build();
        return view;
    }

private:
    void build();
    // The row-independent containers of a new cell, made once.
    std::shared_ptr<ui::TableViewCell> createCell();
    void fillCell(ui::TableViewCell& cell, int row);

    Look look_;
    std::shared_ptr<NineViewInfo> nineViewInfo_;
    ns::Array totalArray_;
    int pageColumns_ = 0;
    int marginSpace_ = 0;
    int rowSpace_ = 0;
    int itemSpace_ = 0;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int picHeight_ = 0;
    int itemTextSize_ = 0;
    int rowHeight_ = 0;
    int rowNumber_ = 0;
    std::shared_ptr<ui::TableView> nineTableView_;
    std::weak_ptr<MainController> mainController_;
};
