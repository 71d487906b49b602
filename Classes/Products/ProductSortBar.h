#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Classes/ShareFunction/CustomButton.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"

// The sort bar of the product list and grid: "全部", "人气", "销售" and the price tab, whose
// direction ("价格↑" / "价格↓") turns over when it is tapped while selected. Each tap reports the
// sort code to the owner, which reloads.
class ProductSortBar : public std::enable_shared_from_this<ProductSortBar> {
public:
    // Sort codes sent as orderBy.
    enum OrderBy { kAll = 0, kPriceUp = 1, kPriceDown = 2, kPopularity = 3, kSales = 4 };
    enum class Layout {
        // The list's: four tabs W/4 - 2 wide side by side, lines at the top and the bottom.
        List,
        // The grid's: four tabs 78 wide at 0, 80, 160 and 240, a line at the bottom.
        Grid
    };

    // Builds the bar on the host, width W, bar height h, divider height d.
    static std::shared_ptr<ProductSortBar> create(const std::shared_ptr<ui::View>& host, Layout layout,
                                                  double width, double barHeight, double dividerHeight,
                                                  std::function<void(int orderBy)> onSort);

    int orderBy() const { return orderBy_; }
    // Tabs 1 to 4 (index 0 to 3).
    const std::array<std::shared_ptr<CustomButton>, 4>& tabs() const { return tabs_; }
    std::shared_ptr<ui::Label> tabLabel(int index) const;
    void setEnabled(bool enabled);
    // tabBtn1: ... tabBtn4:.
    void tabBtn(int index);

private:
    std::array<std::shared_ptr<CustomButton>, 4> tabs_;
    int orderBy_ = kAll;
    std::function<void(int)> onSort_;
};
