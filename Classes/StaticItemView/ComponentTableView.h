#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/ScrollView.h"

class ComponentTableView;

// One row of a ComponentTableView; its subviews go in contentView. A touch that ends on the row
// (and that no control took) selects it.
class ComponentTableCell : public ui::View {
public:
    explicit ComponentTableCell(ui::Rect frame);
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    int row() const { return row_; }
    void touchesEnded(ui::Point p) override;

private:
    friend class ComponentTableView;
    std::shared_ptr<ui::View> contentView_;
    std::weak_ptr<ComponentTableView> table_;
    int row_ = 0;
};

class ComponentTableDataSource {
public:
    virtual ~ComponentTableDataSource() = default;
    virtual int numberOfRows() = 0;
    virtual double heightForRow(int row) = 0;
    // A new cell of the table's one kind, its row-independent subviews made once.
    virtual std::shared_ptr<ComponentTableCell> createCell(double width) = 0;
    // Everything that depends on the row.
    virtual void fillCell(ComponentTableCell& cell, int row) = 0;
    virtual void didSelectRow(int row) {}
};

// The plain one-section table of the list and grid components: rows stacked from the top in a
// vertically scrolling view, each row's cell made by the data source and filled for its row.
class ComponentTableView : public ui::ScrollView {
public:
    static std::shared_ptr<ComponentTableView> create(ui::Rect frame);
    using ui::ScrollView::ScrollView;

    void setDataSource(std::weak_ptr<ComponentTableDataSource> d) { dataSource_ = std::move(d); }
    void reloadData();
    int numberOfRows() const { return static_cast<int>(cells_.size()); }
    std::shared_ptr<ComponentTableCell> cellForRow(int row) const;
    // The row's top edge in the content.
    double rowTop(int row) const;
    void selectRow(int row);

private:
    std::weak_ptr<ComponentTableDataSource> dataSource_;
    std::vector<std::shared_ptr<ComponentTableCell>> cells_;
    std::vector<double> tops_;
};
