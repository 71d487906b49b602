#pragma once

#include <memory>

#include "Platform/UIKit/TextField.h"

// A text field that knows the table row whose value it edits.
class CustomTextField : public ui::TextField {
public:
    using ui::TextField::TextField;
    static std::shared_ptr<CustomTextField> create(ui::Rect frame) {
        return std::make_shared<CustomTextField>(frame);
    }

    long indexRow() const { return indexRow_; }
    void setIndexRow(long row) { indexRow_ = row; }

private:
    long indexRow_ = 0;
};
