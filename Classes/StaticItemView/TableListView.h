#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/TabCellInfo.h"
#include "Classes/Config/TableListInfo.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"

class MainController;

// The table list component (module type codes 7 and 4001): rows of one fixed height with a left
// picture, one or two single-line texts and a right picture. TableListView2 and TableListView3
// change how a cell is built and filled.
class TableListView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Cell subview tags.
    enum Tag { LeftPicture = 1, RightPicture = 2, RowBackground = 3, Text1 = 4, Text2 = 5, Separator = 6 };

    static std::shared_ptr<TableListView> create(ui::Rect frame, std::shared_ptr<TableListInfo> info);
    TableListView(ui::Rect frame, std::shared_ptr<TableListInfo> info);

    void setMainController(std::weak_ptr<MainController> page) { mainController_ = std::move(page); }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }
    const std::shared_ptr<TableListInfo>& tableListInfo() const { return tableListInfo_; }
    const std::vector<std::shared_ptr<TabCellInfo>>& totalArray() const { return totalArray_; }
    const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }

    // One section of the laid-out rows.
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(totalArray_.size()); }
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    // A row tap opens the row's page; nFlag is not consulted.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    template <class T>
    static std::shared_ptr<T> make(ui::Rect frame, std::shared_ptr<TableListInfo> info) {
        auto view = std::make_shared<T>(frame, std::move(info));
        view->build();
        return view;
    }
    virtual std::vector<std::shared_ptr<TabCellInfo>> layoutRows() const;
    // A new cell with everything that depends only on the record; W is the view's width.
    virtual std::shared_ptr<ui::TableViewCell> createCell(double W);
    // Everything that depends on the row.
    virtual void fillCell(ui::TableViewCell& cell, int row, double W);
    // The six tagged subviews, in their order; wrapping labels for the two other variants.
    std::shared_ptr<ui::TableViewCell> makeCell(double W, bool wrapping, bool rowStyle);
    std::shared_ptr<ui::Label> makeLabel(float size, int bold, const std::string& color) const;
    static void clear(ui::TableViewCell& cell);
    // The row's two pictures in the frames it gives; the right one shown or not.
    static void showPictures(ui::View& content, const TabCellInfo& row, bool rightShown);
    // The row's two texts in the frames given.
    static void showTexts(ui::View& content, const TabCellInfo& row, ui::Rect text1Frame,
                          ui::Rect text2Frame);
    // A row text as its label shows it (none when the row has no such key).
    static std::string rowText(const ns::Value& text) {
        return text.isMissing() ? std::string() : text.description();
    }

    std::shared_ptr<TableListInfo> tableListInfo_;
    std::vector<std::shared_ptr<TabCellInfo>> totalArray_;

private:
    void build();

    std::shared_ptr<ui::TableView> myTableView_;
    std::weak_ptr<MainController> mainController_;
};
