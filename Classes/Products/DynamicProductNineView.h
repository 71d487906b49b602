#pragma once

#include "Classes/Products/ProductPagedList.h"
#include "Classes/ShareFunction/CustomButton.h"

// The product grid component (5005): two product cards in each row, the sort bar above the grid
// when the component asks for it.
class DynamicProductNineView : public ProductPagedList {
public:
    static constexpr double kRowHeight = 260;

    // initWithFrame:withInfo:mainController: — laid out, page 1 loading.
    static std::shared_ptr<DynamicProductNineView> create(ui::Rect frame,
                                                          std::shared_ptr<DynamicProductListInfo> info,
                                                          std::weak_ptr<ui::ViewController> mainController);
    DynamicProductNineView(ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
                           std::weak_ptr<ui::ViewController> mainController)
        : ProductPagedList(frame, std::move(info), std::move(mainController)) {}

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // The card button's tap: opens its product.
    void didSelectBtn(const CustomButton& button);

protected:
    ns::Value pageRequest(long long page) const override;
};
