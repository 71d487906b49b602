#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Products/TopGalleryView.h"
#include "Classes/ShareFunction/DynamicProductCellInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/WebView.h"

// The screen of one product: its pictures in a carousel, title with badge, prices, stock and sales,
// the way to its comments and its HTML description, over a bottom bar with the favourite button,
// the cart with its badge and the add-to-cart button. Opened from a list row it also enters the
// product into the browsing history.
class DynamicProductDetailView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    static std::shared_ptr<DynamicProductDetailView> create(
        std::string productId, std::shared_ptr<DynamicProductCellInfo> productInfo);
    ~DynamicProductDetailView() override;

    const std::string& productId() const { return productId_; }
    void setProductId(std::string id) { productId_ = std::move(id); }
    const std::shared_ptr<DynamicProductCellInfo>& productInfo() const { return productInfo_; }
    void setProductInfo(std::shared_ptr<DynamicProductCellInfo> info) { productInfo_ = std::move(info); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The HTML of the description: "+" read as a blank, then the percent escapes decoded as UTF-8;
    // none when they do not decode.
    static std::optional<std::string> descriptionHtml(const std::string& mainPara);
    // The cart badge of a count text: " 7 ", " N " from 100 on, none for 0 or no number.
    static std::string badgeTitle(const std::string& count);

    void initProductDetailView();
    void refreshProductInfo(const ns::Value& reply);
    void updateShopCartCount();
    void refreshShopCartCount(const std::string& count);
    void backBtn();
    void shopCartBtn();
    void addShopCartBtn();
    void favBtn();
    void commentBtn();
    void refreshFavBtn(bool favourite);

    bool shouldStartLoadWithRequest(ui::WebView& webView, const std::string& url,
                                    ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

    const ns::Value& dataDict() const { return dataDict_; }
    bool isFavorite() const { return favButton_ && favButton_->tag() == 1; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<TopGalleryView>& gallery() const { return gallery_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<ui::Label>& oriPriceLabel() const { return oriPriceLabel_; }
    const std::shared_ptr<ui::Label>& stockLabel() const { return stockLabel_; }
    const std::shared_ptr<ui::Label>& noStockLabel() const { return noStockLabel_; }
    const std::shared_ptr<ui::Label>& soldLabel() const { return soldLabel_; }
    const std::shared_ptr<ui::Button>& commentsButton() const { return commentsButton_; }
    const std::shared_ptr<ui::Button>& favButton() const { return favButton_; }
    const std::shared_ptr<ui::Button>& cartButton() const { return cartButton_; }
    const std::shared_ptr<ui::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& busy() const { return busy_; }

private:
    std::shared_ptr<DynamicProductDetailView> self();
    // The product request on a worker; a reply of success is applied on the main thread.
    void requestProduct(void (DynamicProductDetailView::*apply)(const ns::Value&));
    void loadProductData();
    void loadProductSum();
    void productLoaded(const ns::Value& reply);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    // The calls of the cart and favourite buttons, on a worker: each shows its message and gives
    // whether the cart grew, or what the product's favourite mark becomes (none: unchanged).
    static bool saveShopping(const ns::Value& request);
    static std::optional<bool> saveFavorites(const ns::Value& request);
    static std::optional<bool> deleteFavoritesProduct(const ns::Value& request);
    void favouriteChanged(std::optional<bool> becomes);
    void showStock(long long productSum, long long soldCount);
    ns::Value memberRequest() const;

    std::string productId_;
    std::shared_ptr<DynamicProductCellInfo> productInfo_;
    ns::Value dataDict_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<TopGalleryView> gallery_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> priceLabel_;
    std::shared_ptr<ui::Label> oriPriceLabel_;
    std::shared_ptr<ui::Label> stockLabel_;
    std::shared_ptr<ui::Label> noStockLabel_;
    std::shared_ptr<ui::Label> soldLabel_;
    std::shared_ptr<ui::Button> commentsButton_;
    std::shared_ptr<ui::Button> favButton_;
    std::shared_ptr<ui::Button> cartButton_;
    std::shared_ptr<ui::Button> addButton_;
    std::shared_ptr<ui::ActivityIndicatorView> busy_;
};
