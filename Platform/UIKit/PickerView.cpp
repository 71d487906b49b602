/*
 * Shows columns of rows and turns taps into row choices. The columns are a cache of the data
 * source's counts plus the chosen row of each; the public queries, touches and drawing load it on
 * first use. Titles are not cached but asked of the delegate at each draw. Both ways of choosing a
 * row end in selectRow, and scrollToRow adds the delegate call.
 */
#include "Platform/UIKit/PickerView.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<PickerView> PickerView::create(Rect frame) {
    return std::make_shared<PickerView>(frame);
}

PickerView::PickerView(Rect frame) : View(frame) {}

void PickerView::loadIfNeeded() {
    if (!loaded_) reloadAllComponents();
}

void PickerView::loadColumn(Column& column, int component) {
    auto source = dataSource();
    column.rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    // Keeps the old choice when it still fits: with row 7 chosen, a reload to 5 rows chooses row
    // 4. A column at -1 that gains rows goes to row 0.
    column.selected = column.rows == 0 ? -1 : std::clamp(column.selected, 0, column.rows - 1);
}

void PickerView::reloadAllComponents() {
    // Set before the data source is asked, so that a source which queries the picker while
    // answering does not start the load again.
    loaded_ = true;
    auto source = dataSource();
    const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Resizing keeps the surviving columns with their chosen rows, which loadColumn then fits to
    // the new counts; added columns start at row 0.
    columns_.resize(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) loadColumn(columns_[static_cast<size_t>(c)], c);
}

// The pointer goes into columns_, so it must not be kept across a reload, which may move the
// elements.
PickerView::Column* PickerView::column(int component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(columns_.size())) return nullptr;
    return &columns_[static_cast<size_t>(component)];
}

void PickerView::reloadComponent(int component) {
    // Before the first load there are no columns to refresh, so everything is loaded instead.
    if (!loaded_) {
        reloadAllComponents();
        return;
    }
    if (auto* c = column(component)) loadColumn(*c, component);
}

int PickerView::numberOfComponents() {
    loadIfNeeded();
    return static_cast<int>(columns_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
    auto* c = column(component);
    return c ? c->rows : 0;
}

int PickerView::selectedRowInComponent(int component) {
    auto* c = column(component);
    return c ? c->selected : -1;
}

void PickerView::selectRow(int row, int component, bool) {
    auto* c = column(component);
    if (!c || c->rows == 0) return;
    c->selected = std::clamp(row, 0, c->rows - 1);
}

void PickerView::scrollToRow(int row, int component) {
    auto* c = column(component);
    if (!c || c->rows == 0) return;
    selectRow(row, component);
    // Reports the row after clamping: asking for row 9 of 5 tells the delegate row 4. Choosing the
    // current row again is reported too.
    if (auto d = delegate()) d->didSelectRow(*this, c->selected, component);
}

std::string PickerView::titleForRow(int row, int component) {
    auto d = delegate();
    return d ? d->titleForRow(*this, row, component) : std::string();
}

void PickerView::touchesEnded(Point p) {
    loadIfNeeded();
    const Rect b = bounds();
    if (columns_.empty() || !pointInside(p)) return;
    const double columnWidth = b.width() / static_cast<double>(columns_.size());
    // The upper bound keeps a tap at the very right edge in the last column.
    const int component =
        std::min(static_cast<int>(p.x / columnWidth), static_cast<int>(columns_.size()) - 1);
    const double middle = (b.height() - kRowHeight) / 2;
    // Counts rows from the middle band. In a picker 216 high the band starts at 92: a tap at y 130
    // gives 1, the next row, and y 80 gives -1. floor matters here, as a plain cast would turn
    // -0.375 into 0.
    const int offset = static_cast<int>(std::floor((p.y - middle) / kRowHeight));
    const int row = columns_[static_cast<size_t>(component)].selected + offset;
    if (row >= 0 && row < columns_[static_cast<size_t>(component)].rows) scrollToRow(row, component);
}

void PickerView::draw(Canvas& canvas) {
    loadIfNeeded();
    const Rect b = bounds();
    if (columns_.empty()) return;
    const double columnWidth = b.width() / static_cast<double>(columns_.size());
    const double middle = (b.height() - kRowHeight) / 2;
    const Font font = Font::systemFont(20);
    canvas.save();
    canvas.clip({0, 0, b.width(), b.height()});
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        const double x = columnWidth * static_cast<double>(c);
        // The chosen row in the middle band, its neighbours fading above and below.
        for (int row = 0; row < column.rows; ++row) {
            // With height 216 and row 3 chosen, row 1 stands at 92 - 64 = 28. Rows wholly outside
            // the bounds are skipped before their title is asked for.
            const double y = middle + (row - column.selected) * kRowHeight;
            if (y + kRowHeight < 0 || y > b.height()) continue;
            const Color color = row == column.selected ? Color::blackColor() : Color::white(0.55);
            canvas.drawText(titleForRow(row, static_cast<int>(c)),
                            {x + 4, y + 5, columnWidth - 8, kRowHeight - 5}, font, color,
                            TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        }
    }
    canvas.restore();
    if (showsSelectionIndicator_) {
        canvas.drawLine({0, middle}, {b.width(), middle}, Color::white(0.7), 1);
        canvas.drawLine({0, middle + kRowHeight}, {b.width(), middle + kRowHeight}, Color::white(0.7), 1);
    }
}

}  // namespace ui
