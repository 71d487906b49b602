/*
 * Lets a text field's delegate veto or follow editing: the questions answer true and the notices
 * do nothing unless overridden, so a plain delegate allows everything.
 */
#pragma once

#include <string>

#include "Platform/UIKit/KeyInput.h"

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) {}
    virtual bool textFieldShouldEndEditing(TextField& field) { return true; }
    virtual void textFieldDidEndEditing(TextField& field) {}
    // Asked before the text changes, so the range counts in the old text; false drops the edit.
    virtual bool shouldChangeCharactersInRange(TextField& field, TextRange range,
                                               const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& field) { return true; }
    virtual bool textFieldShouldReturn(TextField& field) { return true; }
};

}  // namespace ui
