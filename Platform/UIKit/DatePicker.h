#pragma once

#include <memory>
#include <optional>

#include "Platform/Foundation/Date.h"
#include "Platform/UIKit/Control.h"

namespace ui {

enum class DatePickerMode { Time, Date, DateAndTime };

// Wheels of a date and a time of day. The chosen date never lies before the minimum date; a person
// turning the wheels sends value-changed.
class DatePicker : public Control {
public:
    static std::shared_ptr<DatePicker> create(Rect frame = {});
    explicit DatePicker(Rect frame = {});

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode) { mode_ = mode; }
    ns::Date date() const { return date_; }
    // Sets the date (kept at or after the minimum) without sending value-changed.
    void setDate(ns::Date date, bool animated = false);
    const std::optional<ns::Date>& minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<ns::Date> date);

    // A person turns the wheels to a date: it is chosen (kept at or after the minimum) and
    // value-changed is sent.
    void turnToDate(ns::Date date);

    void draw(Canvas& canvas) override;

private:
    ns::Date clamped(ns::Date date) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    ns::Date date_ = ns::Date::now();
    std::optional<ns::Date> minimumDate_;
};

}  // namespace ui
