/*
 * Declares a button whose look is chosen by its control state. The per-state getters take an
 * explicit state, and the current ones pass state() to them, so they follow the control without
 * any cached value. A state change arrives through stateDidChange and leads to refresh, which
 * brings the two subviews up to date.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

namespace ui {

// The constructor only tells Custom from the rest, when it picks the default title colours.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

// A control with a title, an image and a background image per state. The title label and the
// image view are its subviews, laid out side by side in the middle (image first).
class Button : public Control {
public:
    static std::shared_ptr<Button> buttonWithType(ButtonType type = ButtonType::Custom);
    explicit Button(ButtonType type = ButtonType::Custom, Rect frame = {});

    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    // Falls back to the selected and then the normal entry, so the result may come from another
    // state; empty when nothing matches.
    std::string title(unsigned state = ControlStateNormal) const;
    void setTitleColor(const Color& color, unsigned state = ControlStateNormal);
    Color titleColor(unsigned state = ControlStateNormal) const;
    void setImage(std::shared_ptr<const Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<const Image> image(unsigned state = ControlStateNormal) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, unsigned state = ControlStateNormal);
    std::shared_ptr<const Image> backgroundImage(unsigned state = ControlStateNormal) const;

    std::string currentTitle() const { return title(state()); }
    Color currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<const Image> currentImage() const { return image(state()); }
    std::shared_ptr<const Image> currentBackgroundImage() const { return backgroundImage(state()); }

    // Creates the label if there is none yet, so asking for it adds a subview even to a button
    // without a title.
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<ImageView> imageView();

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets i);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets i);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets i);

    // Where the image and the title land in bounds.
    Rect imageRect();
    // Not const, like imageRect(), though both only compute from the bounds, the insets and the
    // current content.
    Rect titleRect();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas) override;
    std::string displayedText() const override { return currentTitle(); }

protected:
    void stateDidChange() override { refresh(); }

private:
    template <class T>
    static const T* lookup(const std::map<unsigned, T>& table, unsigned state);
    void refresh();
    void layoutParts();
    Size titleSize(double maxWidth) const;

    ButtonType type_;
    // Keys are whole combinations of state bits, so an entry for selected plus highlighted is
    // separate from the entries for each alone.
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, std::shared_ptr<const Image>> images_;
    std::map<unsigned, std::shared_ptr<const Image>> backgroundImages_;
    // Null until there is a title to show or titleLabel() is called; once made, it stays even if
    // the title becomes empty.
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
};

}  // namespace ui
