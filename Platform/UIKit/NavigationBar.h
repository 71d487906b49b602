#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationItem.h"

namespace ui {

// The 44-point bar of a navigation controller: the top item's title and buttons, and a back
// button titled after the item below.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    static std::shared_ptr<NavigationBar> create();
    NavigationBar();

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    const Color& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Color& c);
    const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }

    // Shows item; backTitle empty means no back button.
    void showItem(const NavigationItem& item, const std::string& backTitle, std::function<void()> back);
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<Button> backButton() const { return backButton_; }
    std::shared_ptr<Button> leftButton() const { return leftButton_; }
    std::shared_ptr<Button> rightButton() const { return rightButton_; }

    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    std::shared_ptr<Button> makeItemButton(const std::shared_ptr<BarButtonItem>& item);

    bool translucent_ = true;
    Color barTintColor_ = Color::white(0.97);
    std::shared_ptr<const Image> backgroundImage_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<Button> leftButton_;
    std::shared_ptr<Button> rightButton_;
    std::shared_ptr<View> leftCustom_;
    std::shared_ptr<View> rightCustom_;
    // The shown item's buttons belong to the bar while it shows them.
    std::shared_ptr<BarButtonItem> leftItem_;
    std::shared_ptr<BarButtonItem> rightItem_;
};

}  // namespace ui
