#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TabBarItem.h"

namespace ui {

// The 49-point bar of a tab bar controller: one button per item, the selected one marked.
class TabBar : public View {
public:
    static constexpr double kHeight = 49;
    static std::shared_ptr<TabBar> create();
    TabBar();

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    const Color& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Color& c);
    const std::shared_ptr<const Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const Image> image) { backgroundImage_ = std::move(image); }

    // Replaces the item buttons; a tap on button i calls select(i).
    void showItems(const std::vector<TabBarItem>& items, std::function<void(size_t)> select);
    void setSelectedItem(size_t index);
    const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }

    void layoutSubviews() override;
    void draw(Canvas& canvas) override;

private:
    bool translucent_ = true;
    Color barTintColor_ = Color::white(0.97);
    std::shared_ptr<const Image> backgroundImage_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace ui
