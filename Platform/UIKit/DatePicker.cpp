/*
 * Keeps a chosen moment at or after an optional minimum and draws it as a column of rows. Every
 * way of changing the date or the minimum goes through clamped, which upholds that rule. Only
 * turnToDate, the path of a person's turn, sends value-changed; the setters are silent.
 */
#include "Platform/UIKit/DatePicker.h"

#include <string>

#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/Canvas.h"

namespace ui {

std::shared_ptr<DatePicker> DatePicker::create(Rect frame) {
    return std::make_shared<DatePicker>(frame);
}

DatePicker::DatePicker(Rect frame) : Control(frame) {}

// Without a minimum the date passes unchanged, and a date equal to the minimum is kept.
ns::Date DatePicker::clamped(ns::Date date) const {
    return minimumDate_ && date < *minimumDate_ ? *minimumDate_ : date;
}

void DatePicker::setDate(ns::Date date, bool animated) {
    date_ = clamped(date);
}

void DatePicker::setMinimumDate(std::optional<ns::Date> date) {
    minimumDate_ = date;
    // A later minimum pulls the chosen date forward with it. Taking the minimum away leaves the
    // date where it is.
    date_ = clamped(date_);
}

void DatePicker::turnToDate(ns::Date date) {
    date_ = clamped(date);
    // Sent after the date is stored, so actions read the clamped date, and sent even when the date
    // did not change.
    sendActionsForControlEvents(ControlEventValueChanged);
}

void DatePicker::draw(Canvas& canvas) {
    const Rect b = bounds();
    const char* pattern = mode_ == DatePickerMode::Time   ? "HH:mm"
                          : mode_ == DatePickerMode::Date ? "yyyy-MM-dd"
                                                          : "yyyy-MM-dd  HH:mm";
    constexpr double kRowHeight = 32;
    // Top of the middle band. In a height of 216 it is (216 - 32) / 2 = 92.
    const double middle = (b.height() - kRowHeight) / 2;
    const Font font = Font::systemFont(20);
    // The chosen moment in the middle band, the minutes before and after it fading away.
    canvas.save();
    // The outer rows can reach past the view: with the band at 92, row -3 starts at 92 - 96 = -4.
    canvas.clip({0, 0, b.width(), b.height()});
    for (int row = -3; row <= 3; ++row) {
        const double y = middle + row * kRowHeight;
        const std::string text =
            ns::DateFormatter(pattern).stringFromDate(date_.addingTimeInterval(60.0 * row));
        canvas.drawText(text, {4, y + 5, b.width() - 8, kRowHeight - 5}, font,
                        row == 0 ? Color::blackColor() : Color::white(0.6), TextAlignment::Center,
                        LineBreakMode::TruncateTail, 1);
    }
    canvas.restore();
    canvas.drawLine({0, middle}, {b.width(), middle}, Color::white(0.7), 1);
    canvas.drawLine({0, middle + kRowHeight}, {b.width(), middle + kRowHeight}, Color::white(0.7), 1);
}

}  // namespace ui
