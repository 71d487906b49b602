#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

namespace ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView& picker, int row, int component) { return {}; }
    // A person turned a column to a row (not told for selectRow).
    virtual void didSelectRow(PickerView& picker, int row, int component) {}
};

// Columns of rows, one row of each column chosen. The picker asks its data source for the
// columns and rows when it first lays out or is reloaded; a reloaded column keeps its chosen row
// when the row is still there and otherwise chooses its last row (-1 for a column without rows).
class PickerView : public View {
public:
    static constexpr double kRowHeight = 32;

    static std::shared_ptr<PickerView> create(Rect frame = {});
    explicit PickerView(Rect frame = {});

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsSelectionIndicator_ = s; }

    void reloadAllComponents();
    void reloadComponent(int component);
    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    // -1 when the column does not exist or has no rows.
    int selectedRowInComponent(int component);
    // Chooses a row (kept within the column's rows) without telling the delegate.
    void selectRow(int row, int component, bool animated = false);
    // A person turns a column to a row: the row is chosen and the delegate is told.
    void scrollToRow(int row, int component);
    // The title the delegate gives a row of a column.
    std::string titleForRow(int row, int component);

    // A tap on a row above or below the chosen one turns its column to that row.
    void touchesBegan(Point p) override {}
    void touchesEnded(Point p) override;
    void draw(Canvas& canvas) override;

private:
    struct Column {
        int rows = 0;
        int selected = 0;
    };
    void loadIfNeeded();
    void loadColumn(Column& column, int component);
    Column* column(int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    bool loaded_ = false;
    std::vector<Column> columns_;
};

}  // namespace ui
