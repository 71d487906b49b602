#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/TableViewDataSource.h"
#include "Platform/UIKit/TableViewDelegate.h"

namespace ui {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
// How a deleted row leaves: fading, sliding out to a side, up or down, shrinking to its middle, at
// once (None); Automatic slides it out to the left.
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// A scroll view of rows in sections. The content, top to bottom: the table header view, each
// section (its header, its rows, its footer), the table footer view. Only the rows in the visible
// part have cells; a cell that scrolls out goes to the reuse queue of its identifier. The table
// loads itself at its first layout when nothing has called reloadData. A row height below 0 (or
// not a number) counts as 0.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kRowAnimationDuration = 0.3;

    static std::shared_ptr<TableView> create(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> d) { dataSource_ = std::move(d); }
    // Also the scroll view's delegate.
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    // 0 in the plain style, 10 in the grouped style.
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }

    // Behind the content, filling the table.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Above the first section and below the last one, as wide as the table, at their own heights.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Asks the data source and the delegate again for everything and shows the visible rows.
    void reloadData();
    // A cell of the identifier's queue, prepared for reuse; none when the queue is empty.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // In content coordinates; empty for a row or section that does not exist.
    Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    Rect rectForHeaderInSection(int section) const;
    Rect rectForFooterInSection(int section) const;
    // The visible cell of a row; none when the row is not on screen.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    // The row at a point of the content; none over headers, footers and empty space.
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    // The view of a section's header or footer from the delegate, while the table shows it.
    std::shared_ptr<View> headerViewForSection(int section) const;
    std::shared_ptr<View> footerViewForSection(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Selects a row without telling the delegate (none clears the selection).
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated = false);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated = false);

    // The data source has dropped these rows: on the clock, the deleted rows leave by the animation
    // while the rows below move up into their place; the cells that left then go to the reuse
    // queue. A data source whose counts do not match the deletion is loaded again instead.
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);

    // The data source has added these rows at the ends of their sections: only the new rows are
    // measured, the rows above keep their heights and cells, and new rows that come into view enter
    // by the animation on the clock. Rows added among the old ones, or a data source whose counts do
    // not match the insertion, load the table again instead.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);

    // A person swiped the row and confirmed its delete button.
    void deleteRowBySwipe(const IndexPath& indexPath);

    // Editing: every row shows its delete control, whose tap commits the row's deletion as a
    // confirmed swipe does, and no row is selected by a tap.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    void layoutSubviews() override;
    void touchesBegan(Point p) override;
    void touchesEnded(Point p) override;
    void touchesCancelled(Point p) override;

protected:
    void contentOffsetDidChange() override { layoutRows(); }

private:
    struct Section {
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowHeights;
        // The running total of the row heights: rowOffsets[i] is the height of the rows above row i
        // (one more entry than rows, the last being all of them). Made when the heights are asked for.
        std::vector<double> rowOffsets{0};
        double top = 0;  // content y of the header
        std::shared_ptr<View> header;
        std::shared_ptr<View> footer;

        double rowsTop() const { return top + headerHeight; }
        double rowsHeight() const { return rowOffsets.back(); }
    };

    // Asks the delegate for the heights of a section's rows.
    void measureRows(Section& section, int index, int rows);
    // Where a leaving cell ends up, or how it fades.
    static void leave(TableViewCell& cell, TableViewRowAnimation animation);
    bool exists(const IndexPath& indexPath) const;
    double rowTop(const IndexPath& indexPath) const;
    // The rows of a section that may meet the band from y0 down to y1 (content y), by bisection of
    // the running total: from the first whose bottom is not above y0 to the last whose top is not
    // below y1, as [first, end).
    static std::pair<int, int> rowsBetween(const Section& section, double y0, double y1);
    void placeTableViews();
    // Places the fixed views and the cells of the rows in the visible part.
    void layoutRows();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void styleSeparator(TableViewCell& cell) const;
    void showEditing(const std::shared_ptr<TableViewCell>& cell);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::white(0.78);
    bool allowsSelection_ = true;
    bool editing_ = false;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    bool loaded_ = false;
    bool reloading_ = false;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuse_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touched_;
};

}  // namespace ui
