/*
 * Wraps a text field and an optional cancel button in one bar. Text, placeholder and first
 * responder calls go straight to the field, so the bar stores no text of its own. The cancel flag,
 * tint, translucency and background image are kept in the bar, and its client is reached through a
 * weak delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/SearchBarDelegate.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/View.h"

namespace ui {

// A search field on a bar, with a cancel button ("取消") at its right while it is shown. A tap on
// the field begins editing; the return key is the search key.
class SearchBar : public View {
public:
    static std::shared_ptr<SearchBar> create(Rect frame = {});
    explicit SearchBar(Rect frame = {});

    const std::string& text() const { return field_->text(); }
    void setText(std::string text) { field_->setText(std::move(text)); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::string p) { field_->setPlaceholder(std::move(p)); }
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& c) { tintColor_ = c; }

    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }
    // Null when no delegate was set or when it has since been destroyed.
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }

    const std::shared_ptr<TextField>& textField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

    // Focus belongs to the inner field, so the result is the field's own answer.
    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }

    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    // Only declared here, so code that includes this header cannot see into the type.
    class FieldDelegate;
    void ensureParts();

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancelButton_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::shared_ptr<const Image> backgroundImage_;
    bool showsCancelButton_ = false;
    bool translucent_ = false;
    Color tintColor_;
    // Weak, so the bar does not keep its delegate alive, and a delegate that owns the bar forms no
    // cycle.
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace ui
