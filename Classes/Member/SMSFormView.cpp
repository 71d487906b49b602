/*
 * Lays out one labelled text field per record and moves the focus from field to field with the
 * return key. create() places the rows from the top and numbers the fields by tag; field() and the
 * return key handling both find them through these tags, so the numbers must stay consecutive. The
 * row views are kept apart in rows_ for screens that add buttons to them.
 */
#include "Classes/Member/SMSFormView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Label.h"

std::shared_ptr<SMSFormView> SMSFormView::create(ui::Rect frame, const std::vector<SMSFormCellInfo>& rows) {
    auto form = std::make_shared<SMSFormView>(frame);
    const double W = frame.width(), H = frame.height();
    const ui::Color line = PublicMethod::getColor("e1e1e1", 1);
    form->addSubview(MemberLook::makeLine({0, 0, W, 0.5}, line));
    form->addSubview(MemberLook::makeLine({0, H, W, 0.5}, line));
    for (size_t i = 0; i < rows.size(); ++i) {
        const SMSFormCellInfo& info = rows[i];
        // Rows follow one another without gaps: the third row (i = 2) starts at 88.
        const double top = kRowHeight * static_cast<double>(i);
        auto row = ui::View::create({0, top, W, kRowHeight});
        row->setBackgroundColor(ui::Color::clear());
        if (!info.name.empty()) {
            auto label = ui::Label::create({15, 0, 100, kRowHeight});
            label->setText(info.name);
            label->setFont(ui::Font::systemFont(14));
            label->setTextColor(PublicMethod::getColor("666666", 1));
            label->sizeToFit();
            // Keeps the left edge at 15 after sizeToFit() and centres the text in the row. A label
            // 42 wide gets its centre at x = 36, y = 22.
            label->setCenter({15 + label->bounds().width() / 2, kRowHeight / 2});
            row->addSubview(label);
        }
        auto field = MemberLook::makeField(
            {75, 0, info.width, kRowHeight}, info.defText,
            info.numKeybord ? ui::KeyboardType::NumberPad : ui::KeyboardType::Default,
            info.last ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next, info.secureFlag);
        field->setTag(kFirstTag + static_cast<int>(i));
        field->setTextColor(ui::Color::blackColor());
        field->setDelegate(std::static_pointer_cast<SMSFormView>(form));
        row->addSubview(field);
        form->addSubview(row);
        // The first row needs no separator, as the form's top line is already there.
        if (i > 0) form->addSubview(MemberLook::makeLine({15, top, W - 30, 0.5}, line));
        form->rows_.push_back(row);
    }
    return form;
}

std::shared_ptr<ui::TextField> SMSFormView::field(int row) {
    // Row 2 is looked up as tag 1003. The result is null when there is no such row or the tagged
    // view is not a text field.
    return std::dynamic_pointer_cast<ui::TextField>(viewWithTag(kFirstTag + row));
}

std::shared_ptr<ui::View> SMSFormView::rowView(int row) const {
    // The sign is checked before the index is used; a row outside the form gives null.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : nullptr;
}

bool SMSFormView::textFieldShouldReturn(ui::TextField& field) {
    if (field.returnKeyType() == ui::ReturnKeyType::Next) {
        // From tag 1001 the focus goes to 1002. If no view has the next tag, the focus stays where
        // it is.
        if (auto next = viewWithTag(field.tag() + 1)) next->becomeFirstResponder();
    } else if (field.returnKeyType() == ui::ReturnKeyType::Done) {
        field.resignFirstResponder();
    }
    return true;
}
