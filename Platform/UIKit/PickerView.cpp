#include "Platform/UIKit/PickerView.h"

#include <algorithm>

namespace ui {

std::shared_ptr<PickerView> PickerView::create(Rect frame) {
    return std::make_shared<PickerView>(frame);
}

PickerView::PickerView(Rect frame) : View(frame) {}

void PickerView::ensureLoaded() {
    if (!loaded_) reloadAllComponents();
}

void PickerView::count(Wheel& wheel, int component) {
    auto source = dataSource();
    wheel.rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    if (wheel.rows == 0)
        wheel.selected = -1;
    else
        wheel.selected = std::clamp(wheel.selected, 0, wheel.rows - 1);
}

void PickerView::reloadAllComponents() {
    loaded_ = true;
    auto source = dataSource();
    const int n = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    wheels_.resize(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) count(wheels_[static_cast<size_t>(c)], c);
}

void PickerView::reloadComponent(int component) {
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents()) return;
    count(wheels_[static_cast<size_t>(component)], component);
}

int PickerView::numberOfComponents() {
    ensureLoaded();
    return static_cast<int>(wheels_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return wheels_[static_cast<size_t>(component)].rows;
}

void PickerView::selectRow(int row, int component, bool) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    wheels_[static_cast<size_t>(component)].selected = row;
}

int PickerView::selectedRowInComponent(int component) {
    if (component < 0 || component >= numberOfComponents()) return -1;
    return wheels_[static_cast<size_t>(component)].selected;
}

std::string PickerView::titleForRow(int row, int component) {
    auto d = delegate();
    return d ? d->titleForRow(*this, row, component) : std::string();
}

bool PickerView::spinToRow(int row, int component) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
    wheels_[static_cast<size_t>(component)].selected = row;
    if (auto d = delegate()) d->didSelectRow(*this, row, component);
    return true;
}

void PickerView::draw(Canvas& canvas) {
    const Rect b = bounds();
    const int n = numberOfComponents();
    const double middle = b.midY() - kRowHeight / 2;
    if (showsSelectionIndicator_) canvas.fillRect({0, middle, b.width(), kRowHeight}, Color::white(0.9));
    if (n == 0) return;
    const double width = b.width() / n;
    const Font font = Font::systemFont(20);
    for (int c = 0; c < n; ++c) {
        const Wheel& wheel = wheels_[static_cast<size_t>(c)];
        if (wheel.selected < 0) continue;
        // The rows above and below the selected one, as far as the picker's height reaches.
        const int reach = static_cast<int>(b.height() / 2 / kRowHeight) + 1;
        for (int row = std::max(0, wheel.selected - reach);
             row < std::min(wheel.rows, wheel.selected + reach + 1); ++row) {
            const Rect r{c * width, middle + (row - wheel.selected) * kRowHeight, width, kRowHeight};
            const Color color = row == wheel.selected ? Color::blackColor() : Color::grayColor();
            canvas.drawText(titleForRow(row, c), r, font, color, TextAlignment::Center,
                            LineBreakMode::TruncateTail, 1);
        }
    }
}

}  // namespace ui
