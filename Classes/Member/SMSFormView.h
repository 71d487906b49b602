#pragma once

#include <memory>
#include <vector>

#include "Classes/Member/SMSFormCellInfo.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextFieldDelegate.h"
#include "Platform/UIKit/View.h"

// The field block of the SMS screens: one 44-point row per record with its label and field, the
// fields tagged 1001, 1002, ... in order; the return key moves to the next field or closes the
// keyboard on the last.
class SMSFormView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr int kFirstTag = 1001;
    static constexpr double kRowHeight = 44;

    // initWithFrame:nameArray:
    static std::shared_ptr<SMSFormView> create(ui::Rect frame, const std::vector<SMSFormCellInfo>& rows);
    using ui::View::View;

    // The field of a row (tag 1001 + row).
    std::shared_ptr<ui::TextField> field(int row);
    // The view of a row, where a screen adds the buttons of that row.
    std::shared_ptr<ui::View> rowView(int row) const;

    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    std::vector<std::shared_ptr<ui::View>> rows_;
};
