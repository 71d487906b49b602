#pragma once

#include <string>

#include "Platform/UIKit/KeyInput.h"

namespace ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& view) { return true; }
    virtual void textViewDidBeginEditing(TextView& view) {}
    virtual bool textViewShouldEndEditing(TextView& view) { return true; }
    virtual void textViewDidEndEditing(TextView& view) {}
    // The return key arrives here as "\n".
    virtual bool shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) {
        return true;
    }
    virtual void textViewDidChange(TextView& view) {}
    // After a key or a tap moved the caret or the selection.
    virtual void textViewDidChangeSelection(TextView& view) {}
};

}  // namespace ui
