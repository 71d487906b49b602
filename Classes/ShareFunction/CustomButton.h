/*
 * Attaches data to a button so that one handler can serve many buttons by reading the sender. The
 * setters store values without checking them or redrawing anything, and the fields do not affect
 * each other. The object is untyped, so the code that sets it and the code that reads it must
 * agree on its exact type.
 */
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"

// A button that carries data for its tap handler, which receives the button as the sender.
class CustomButton : public ui::Button {
public:
    using ui::Button::Button;
    static std::shared_ptr<CustomButton> buttonWithType(ui::ButtonType type = ui::ButtonType::Custom) {
        return std::make_shared<CustomButton>(type);
    }

    // Any object; typically a std::shared_ptr to a record or a view.
    const std::any& object() const { return object_; }
    void setObject(std::any object) { object_ = std::move(object); }
    // The object as a std::shared_ptr<T>, or nothing when it holds something else.
    template <class T>
    std::shared_ptr<T> objectAs() const {
        // The pointer form of any_cast yields null on a mismatch instead of throwing. The match is
        // on the exact type: a stored shared_ptr<Derived> is not found as shared_ptr<Base>, nor a
        // shared_ptr<T> as shared_ptr<const T>.
        auto p = std::any_cast<std::shared_ptr<T>>(&object_);
        return p ? *p : nullptr;
    }

    int64_t rowId() const { return rowId_; }
    void setRowId(int64_t row) { rowId_ = row; }
    const std::string& netUrl() const { return netUrl_; }
    void setNetUrl(std::string text) { netUrl_ = std::move(text); }
    const std::string& nexttext() const { return nexttext_; }
    void setNexttext(std::string text) { nexttext_ = std::move(text); }
    const std::string& nextparam() const { return nextparam_; }
    void setNextparam(std::string text) { nextparam_ = std::move(text); }
    const std::shared_ptr<const ui::Image>& postImage() const { return postImage_; }
    void setPostImage(std::shared_ptr<const ui::Image> image) { postImage_ = std::move(image); }
    const std::string& idStr() const { return idStr_; }
    void setIdStr(std::string text) { idStr_ = std::move(text); }
    const std::string& shareString() const { return shareString_; }
    void setShareString(std::string text) { shareString_ = std::move(text); }
    const std::shared_ptr<ui::View>& showView() const { return showView_; }
    // The button shares ownership, so the view lives at least until this is reset or the button
    // goes.
    void setShowView(std::shared_ptr<ui::View> view) { showView_ = std::move(view); }

private:
    std::any object_;
    int64_t rowId_ = 0;
    std::string netUrl_;
    std::string nexttext_;
    std::string nextparam_;
    std::shared_ptr<const ui::Image> postImage_;
    std::string idStr_;
    std::string shareString_;
    std::shared_ptr<ui::View> showView_;
};
