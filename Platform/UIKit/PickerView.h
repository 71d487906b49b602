#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/View.h"

namespace ui {

class PickerView;

// Where a picker's wheels and their rows come from.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

// The titles of the rows and the person's choices.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView& pickerView, int row, int component) { return {}; }
    // A person turned a wheel until the row rested under the selection band.
    virtual void didSelectRow(PickerView& pickerView, int row, int component) {}
};

// Turning wheels, one per component, side by side. Each wheel has one selected row (none while it
// has no rows). The picker counts its wheels and rows when first asked and again on reload; a
// wheel that shrinks keeps its selection on its last row, one that grows from nothing selects
// its first row.
class PickerView : public View {
public:
    static constexpr double kRowHeight = 36;

    static std::shared_ptr<PickerView> create(Rect frame = {});
    explicit PickerView(Rect frame = {});

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsSelectionIndicator_ = s; }

    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    void reloadAllComponents();
    void reloadComponent(int component);

    // Moves the wheel to the row without telling the delegate; a row the wheel does not have
    // changes nothing.
    void selectRow(int row, int component, bool animated = false);
    // -1 when the wheel has no rows or does not exist.
    int selectedRowInComponent(int component);
    // The delegate's title of a row.
    std::string titleForRow(int row, int component);

    // A person turns a wheel to a row: it is selected and the delegate told. False when the
    // wheel has no such row.
    bool spinToRow(int row, int component);

    void draw(Canvas& canvas) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
    };
    void ensureLoaded();
    void count(Wheel& wheel, int component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    bool loaded_ = false;
    std::vector<Wheel> wheels_;
};

}  // namespace ui
