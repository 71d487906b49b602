/*
 * Builds a product's detail screen from the platform's reply and keeps its stock, cart badge and
 * favourite mark up to date. viewDidLoad prepares the bars and the spinner and asks for the
 * product; the first good reply is kept in dataDict_ and builds the body, while later ones only
 * refresh the stock line. Requests are put together before they go to ScreenWork, the static
 * functions talk to the service, and their results are applied to the screen afterwards. Since
 * replies can arrive before the body exists, the refresh methods check for their views first. The
 * description sits in a web view whose tapped links open other screens.
 */
#include "Classes/Products/DynamicProductDetailView.h"

#include <algorithm>

#include "Classes/Products/ProductCommentListView.h"
#include "Classes/Products/ProductHistory.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/WebColumnLayout.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Url.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

namespace {
const char* const kLine = "e2e2d2";
}

std::shared_ptr<DynamicProductDetailView> DynamicProductDetailView::create(
    std::string productId, std::shared_ptr<DynamicProductCellInfo> productInfo) {
    auto screen = std::make_shared<DynamicProductDetailView>();
    screen->productId_ = std::move(productId);
    // May be null: the bar then has an empty title and the visit is not added to the history.
    screen->productInfo_ = std::move(productInfo);
    return screen;
}

DynamicProductDetailView::~DynamicProductDetailView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    // The screen can go away while another window is still visible, and no hidden notification
    // would then reach it; without this reset rotation would stay allowed for the rest of the app.
    AppState::shared().canRotate = false;
}

std::shared_ptr<DynamicProductDetailView> DynamicProductDetailView::self() {
    return std::static_pointer_cast<DynamicProductDetailView>(shared_from_this());
}

std::optional<std::string> DynamicProductDetailView::descriptionHtml(const std::string& mainPara) {
    // Plus signs become blanks before the percent decoding; the other way round, an encoded plus
    // would be lost too. "a%2Bb+c" gives "a+b c".
    return ns::percentDecode(ns::replaceAll(mainPara, "+", " "));
}

std::string DynamicProductDetailView::badgeTitle(const std::string& count) {
    const long long n = ns::textLongLongValue(count);
    if (n == 0) return {};
    // The blanks pad the coloured background behind the number. A count of 7 gives " 7 ", 99 gives
    // " 99 ", and from 100 on it is " N "; 0 gives an empty title, so no badge shows.
    return n < 100 ? " " + std::to_string(n) + " " : " N ";
}

ns::Value DynamicProductDetailView::memberRequest() const {
    const auto& app = AppState::shared();
    // The member is read from AppState at each call, so a login made after the screen opened is
    // used by the next request.
    return ns::Value(
        ns::Dictionary{{"appId", app.myCilentFlag}, {"memberId", app.userId}, {"productId", productId_}});
}

void DynamicProductDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto& centre = ns::NotificationCenter::defaultCenter();
    // UIKit posts these notifications for windows in general, and a full-screen video gets a
    // window of its own. Rotation is allowed while such a window is up and forbidden again when it
    // hides.
    centre.addObserver(this, "UIWindowDidBecomeVisibleNotification", nullptr,
                       [](const ns::Notification&) { AppState::shared().canRotate = true; });
    centre.addObserver(this, "UIWindowDidBecomeHiddenNotification", nullptr,
                       [](const ns::Notification&) { AppState::shared().canRotate = false; });
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::whiteColor());
    const double W = s->bounds().width(), H = s->bounds().height();
    // The black strip lies above the view's top edge, at a negative y, so the positions of
    // everything else stay the same with or without it.
    if (AppState::shared().fullScreenFlag == "0")
        s->addSubview(line({0, -20, W, 20}, ui::Color::blackColor()));
    // Leaves 44 points free at each end, for the top bar and the bottom bar: a view 568 high gets
    // a scroll area of 480.
    scrollView_ = ui::ScrollView::create({0, 44, W, H - 88});
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setShowsVerticalScrollIndicator(false);
    s->addSubview(scrollView_);

    auto strip = addTopBar(s, productInfo_ ? productInfo_->title : "");
    // Relies on the title label being the first subview of the strip. The new frame starts at x
    // 50, clear of the back button, which ends at 49.
    if (auto title = std::dynamic_pointer_cast<ui::Label>(strip->subviews().front()))
        title->setFrame({50, 0, 220, 44});
    addBarButton(strip, {5, 0, 44, 44}, "btn_back", "", kBarTitleSize,
                 call(self(), &DynamicProductDetailView::backBtn));

    // Must exist before the first request goes out, because every product reply stops it.
    busy_ = addBusyIndicator(s);
    busy_->startAnimating();
    loadProductData();
}

void DynamicProductDetailView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Runs on each appearance, so changes made on the cart screen or by a purchase show up when
    // the user comes back.
    updateShopCartCount();
    loadProductSum();
}

void DynamicProductDetailView::loadProductData() {
    requestProduct(&DynamicProductDetailView::productLoaded);
}

void DynamicProductDetailView::loadProductSum() {
    requestProduct(&DynamicProductDetailView::refreshProductInfo);
}

void DynamicProductDetailView::productLoaded(const ns::Value& reply) {
    // Keeps the body from being built twice: once a reply is stored, a further one only refreshes
    // the stock.
    if (!dataDict_.isMissing()) return refreshProductInfo(reply);
    dataDict_ = reply;
    initProductDetailView();
}

// Both product requests are the same call; the member function passed in decides whether a good
// reply builds the screen or just updates the stock.
void DynamicProductDetailView::requestProduct(void (DynamicProductDetailView::*apply)(const ns::Value&)) {
    const ns::Value request(ns::Dictionary{{"id", productId_}, {"memberId", AppState::shared().userId}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::lenientCall("cms.ws", "product", request); },
        [apply](DynamicProductDetailView& me, const std::optional<ns::Value>& reply) {
            // No reply, or one without retFlag, leaves the screen as it is; the spinner stops in
            // either case.
            if (reply && (*reply)["retFlag"].boolValue()) (me.*apply)(*reply);
            me.busy_->stopAnimating();
        });
}

void DynamicProductDetailView::initProductDetailView() {
    // Done here, not on opening, so only products whose details have loaded enter the history.
    if (productInfo_) ProductHistory::add(*productInfo_);
    const ns::Value& d = dataDict_;
    std::string pictureText = DynamicProductCellInfo::textOf(d["productPic"]);
    // "picPath" is used only when "productPic" is empty. Either may hold several addresses parted
    // by semicolons: "a.jpg;b.jpg" makes two gallery pictures.
    if (pictureText.empty()) pictureText = DynamicProductCellInfo::textOf(d["picPath"]);
    const std::vector<std::string> pictures = ns::split(pictureText, ";");

    const auto& s = sView();
    const double W = s->bounds().width(), H = s->bounds().height();
    const auto& body = scrollView_;
    gallery_ = TopGalleryView::create({0, 0, W, 260}, pictures);
    gallery_->setBackgroundColor(ui::Color::whiteColor());
    body->addSubview(gallery_);
    body->addSubview(line({0, 260, W, 0.5}, color(kLine)));

    titleLabel_ = label({15, 270, 290, 37}, ui::Font::systemFont(16), color("282828"));
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    // A badged title makes room for the badge with leading blanks; the label is sized with them.
    const std::string title = DynamicProductCellInfo::textOf(d["title"]);
    const int type = d["type"].intValue();
    titleLabel_->setText(type > 0 ? "       " + title : title);
    fit(titleLabel_);
    body->addSubview(titleLabel_);
    if (type > 0) {
        auto badge = ui::ImageView::create({17, 272, 26, 15});
        badge->setImage(badgePicture(type));
        body->addSubview(badge);
    }
    // From here down each position is taken from the bottom of the element above, so a label has
    // to be filled and fitted before its frame is read. With T at 310, the rule lies at 320 and
    // the price at 330.
    const double T = titleLabel_->frame().maxY();
    body->addSubview(line({15, T + 10, 290, 0.5}, color(kLine)));

    priceLabel_ = label({15, T + 20, 100, 28}, ui::Font::systemFont(18), color("ff1010"));
    const std::string price = DynamicProductCellInfo::textOf(d["price"]);
    priceLabel_->setText(price.empty() ? "" : "￥" + price);
    fit(priceLabel_);
    body->addSubview(priceLabel_);
    oriPriceLabel_ =
        label({priceLabel_->frame().maxX() + 15, T + 20, 100, 24}, ui::Font::systemFont(14), color("b1b1b1"));
    // The former price, struck through, only for a product sold at a discount, as every product
    // screen shows it.
    const std::string oriPrice = DynamicProductCellInfo::textOf(d["oriPrice"]);
    oriPriceLabel_->setText("￥" + oriPrice);
    fit(oriPriceLabel_);
    // The two prices have different font sizes, so they are lined up by their centres, not their
    // tops.
    oriPriceLabel_->setCenter({oriPriceLabel_->center().x, priceLabel_->center().y});
    const ui::Rect ori = oriPriceLabel_->frame();
    // The strike line takes its width and height from the fitted label, so it can only be added
    // after fit.
    oriPriceLabel_->addSubview(line({0, ori.height() / 2, ori.width(), 1}, color("b1b1b1")));
    oriPriceLabel_->setHidden(!d["isRebate"].boolValue() || oriPrice.empty());
    body->addSubview(oriPriceLabel_);
    const double P = priceLabel_->frame().maxY();

    stockLabel_ = label({15, P + 10, 200, 24}, ui::Font::systemFont(14), color("666666"));
    stockLabel_->setText("剩余库存:");
    fit(stockLabel_);
    // The caption starts at x 15, so its width plus 15 is its right edge: a caption 65 wide puts
    // the badge at 80. The width is taken from the bare caption, the form showStock uses when the
    // badge is visible.
    noStockLabel_ = label({stockLabel_->frame().width() + 15, P + 10, 100, 24}, ui::Font::systemFont(14),
                          ui::Color::whiteColor());
    noStockLabel_->setBackgroundColor(color("ff1010"));
    noStockLabel_->setText(" 无货 ");
    fit(noStockLabel_);
    // The x of 0 is provisional; showStock places the label once the width of the stock text is
    // known.
    soldLabel_ = label({0, P + 10, 200, 24}, ui::Font::systemFont(14), color("666666"));
    body->addSubview(stockLabel_);
    body->addSubview(noStockLabel_);
    body->addSubview(soldLabel_);

    // The bottom bar.
    auto bar = ui::View::create({0, H - 44, W, 44});
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->addSubview(line({0, 0, W, 0.5}, color(kLine)));
    s->addSubview(bar);
    favButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    favButton_->setFrame({30, 7, 30, 30});
    onTap(favButton_, call(self(), &DynamicProductDetailView::favBtn));
    bar->addSubview(favButton_);
    // Also writes the state back into dataDict_ as "1" or "0", the form favBtn reads later.
    refreshFavBtn(d["isFavorite"].boolValue());
    cartButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cartButton_->setFrame({85, 7, 60, 30});
    cartButton_->setImage(ui::Image::imageNamed("shopping_cart.png"));
    cartButton_->setTitleColor(ui::Color::whiteColor());
    cartButton_->titleLabel()->setFont(ui::Font::systemFont(10));
    cartButton_->titleLabel()->setBackgroundColor(color("ff1e00"));
    onTap(cartButton_, call(self(), &DynamicProductDetailView::shopCartBtn));
    bar->addSubview(cartButton_);
    addButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    addButton_->setFrame({175, 0, 145, 44});
    onTap(addButton_, call(self(), &DynamicProductDetailView::addShopCartBtn));
    bar->addSubview(addButton_);
    // Comes only now because showStock also changes the add button, which has to exist. S is read
    // after it, since the stock label is fitted again there.
    showStock(d["productSum"].longLongValue(), d["soldCount"].longLongValue());
    const double S = stockLabel_->frame().maxY();

    // One point wider than the screen on each side, so the side borders fall outside and only the
    // top and bottom lines are seen. Returns the band's bottom edge for the next element.
    auto band = [&](double y) {
        auto view = line({-1, y, W + 2, 35}, color("f0efed"));
        view->layer().borderWidth = 0.5;
        view->layer().borderColor = color(kLine);
        body->addSubview(view);
        return view->frame().maxY();
    };
    const double firstBand = band(S + 10);
    auto commentsTitle = label({15, firstBand + 10, 100, 20}, ui::Font::systemFont(18), color("666666"));
    commentsTitle->setText("商品评价");
    fit(commentsTitle);
    body->addSubview(commentsTitle);
    commentsButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    commentsButton_->setFrame({W - 200, commentsTitle->frame().y(), 200, 25});
    commentsButton_->setCenter({commentsButton_->center().x, commentsTitle->center().y});
    commentsButton_->setTitle(std::to_string(d["commentCount"].longLongValue()) + "条评价  〉");
    commentsButton_->titleLabel()->setFont(ui::Font::systemFont(14));
    commentsButton_->setTitleColor(color("999999"));
    commentsButton_->titleLabel()->setTextAlignment(ui::TextAlignment::Right);
    onTap(commentsButton_, call(self(), &DynamicProductDetailView::commentBtn));
    body->addSubview(commentsButton_);
    const double C = commentsTitle->frame().maxY();
    const double secondBand = band(C + 10);
    auto detailTitle = label({15, secondBand + 10, 100, 28}, ui::Font::systemFont(18), color("666666"));
    detailTitle->setText("商品详情");
    fit(detailTitle);
    body->addSubview(detailTitle);
    const double D = detailTitle->frame().maxY();
    body->addSubview(line({15, D + 10, 290, 0.5}, color(kLine)));

    // The height of 100 is a placeholder until webViewDidFinishLoad fits the view to the loaded
    // page.
    webView_ = ui::WebView::create({0, D + 10.5, W, 100});
    webView_->setBackgroundColor(ui::Color::clear());
    webView_->setOpaque(false);
    // Set before the HTML is loaded, because the load itself asks shouldStartLoadWithRequest for
    // permission.
    webView_->setDelegate(self());
    body->addSubview(webView_);
    // Never less than the visible height: a web view ending at 430 in a 480 high scroll area still
    // gives a content height of 480.
    body->setContentSize({W, std::max(webView_->frame().maxY(), body->bounds().height())});
    // A description that cannot be decoded leaves the web view empty; the rest of the screen is
    // unaffected.
    if (auto html = descriptionHtml(DynamicProductCellInfo::textOf(d["mainPara"])))
        webView_->loadHTMLString(*html);
    // Asked again because the reply to viewWillAppear's request may have come before the cart
    // button existed and been dropped.
    updateShopCartCount();
}

void DynamicProductDetailView::showStock(long long productSum, long long soldCount) {
    // Zero and negative sums both count as sold out: the caption loses its number, the badge
    // appears and the add button is disabled.
    const bool inStock = productSum >= 1;
    stockLabel_->setText(inStock ? "剩余库存:" + std::to_string(productSum) : "剩余库存:");
    fit(stockLabel_);
    noStockLabel_->setHidden(inStock);
    addButton_->setImage(ui::Image::imageNamed(inStock ? "add_cart.png" : "add_cart_n.png"));
    addButton_->setEnabled(inStock);
    soldLabel_->setText("累计出售:" + std::to_string(soldCount));
    // Keeps 75 points between the two labels however many digits the stock has. The width goes
    // back to 200 first, so that a longer number is not fitted into the old narrow frame.
    soldLabel_->setFrame({stockLabel_->frame().maxX() + 75, soldLabel_->frame().y(), 200, 24});
    fit(soldLabel_);
}

void DynamicProductDetailView::refreshProductInfo(const ns::Value& reply) {
    // Before the body is built there is nothing to update; the reply that builds it brings its own
    // stock figures.
    if (!stockLabel_ || !noStockLabel_ || !addButton_ || !soldLabel_) return;
    showStock(reply["productSum"].longLongValue(), reply["soldCount"].longLongValue());
}

void DynamicProductDetailView::updateShopCartCount() {
    ns::Value request = memberRequest();
    // The cart list covers the member's whole cart, so the product id of the common request is
    // taken out.
    request.dictionary().erase("productId");
    request.set("pageSize", "999");
    request.set("currPage", "1");
    ScreenWork::run(
        self(),
        [request]() -> std::optional<std::string> {
            auto reply = ServiceReply::lenientCall("business.ws", "myShoppingCare", request);
            // An unusable reply gives no count at all, which leaves the badge as it was instead of
            // clearing it.
            if (!ServiceReply::hasValues(reply)) return std::nullopt;
            return DynamicProductCellInfo::textOf((*reply)["totalNumber"]);
        },
        [](DynamicProductDetailView& me, const std::optional<std::string>& count) {
            if (count) me.refreshShopCartCount(*count);
        });
}

void DynamicProductDetailView::refreshShopCartCount(const std::string& count) {
    // The count can arrive before the product does; initProductDetailView then asks for it again.
    if (cartButton_) cartButton_->setTitle(badgeTitle(count));
}

void DynamicProductDetailView::push(const std::shared_ptr<ui::ViewController>& screen) {
    // A screen that could not be made is ignored here, so callers can pass on a factory's result
    // unchecked.
    if (!screen) return;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void DynamicProductDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void DynamicProductDetailView::commentBtn() {
    push(ProductCommentListView::create(DynamicProductCellInfo::textOf(dataDict_["id"])));
}

void DynamicProductDetailView::shopCartBtn() {
    if (!PublicMethod::checkUserLogin(self())) return;
    push(ScreenDirectory::open(screens::shop::cart, std::static_pointer_cast<ui::ViewController>(self())));
}

void DynamicProductDetailView::addShopCartBtn() {
    if (!PublicMethod::checkUserLogin(self())) return;
    busy_->startAnimating();
    ns::Value request = memberRequest();
    request.set("number", "1");
    request.set("note", "");
    ScreenWork::run(
        self(), [request] { return saveShopping(request); },
        [](DynamicProductDetailView& me, bool added) {
            // The new count is worked out from the badge without asking the platform: " 7 " is
            // trimmed to 7 and becomes " 8 ", and " 99 " becomes " N ". A badge already showing N
            // has no number to add to and stays.
            const std::string shown = ns::trim(me.cartButton_->title());
            if (added && shown != "N")
                me.refreshShopCartCount(std::to_string(ns::textLongLongValue(shown) + 1));
            me.busy_->stopAnimating();
        });
}

bool DynamicProductDetailView::saveShopping(const ns::Value& request) {
    auto reply = ServiceReply::lenientCall("business.ws", "saveShopping", request);
    if (!reply) {
        // The user's message is chosen here, where the reply is known; the caller only learns
        // whether the product was added.
        toastCentre(ServiceReply::kNetworkFailure);
        return false;
    }
    if ((*reply)["retFlag"].boolValue()) {
        toastCentre(ServiceReply::message(*reply, "加入购物车成功！"));
        return true;
    }
    toastCentre(ServiceReply::message(*reply, "加入购物车失败！"));
    return false;
}

void DynamicProductDetailView::favBtn() {
    if (!PublicMethod::checkUserLogin(self())) return;
    if (dataDict_.isMissing()) return;
    // Read from dataDict_, which refreshFavBtn keeps in step with the button, so each tap asks for
    // the opposite of what is shown.
    const bool favourite = dataDict_["isFavorite"].boolValue();
    // Stays disabled until favouriteChanged, so a second tap cannot send another request based on
    // the old state.
    favButton_->setEnabled(false);
    busy_->startAnimating();
    const ns::Value request = memberRequest();
    ScreenWork::run(
        self(),
        [request, favourite] { return favourite ? deleteFavoritesProduct(request) : saveFavorites(request); },
        [](DynamicProductDetailView& me, std::optional<bool> becomes) { me.favouriteChanged(becomes); });
}

// The result is the state the button should take: true for kept, nothing for no change.
std::optional<bool> DynamicProductDetailView::saveFavorites(const ns::Value& request) {
    auto reply = ServiceReply::lenientCall("member.ws", "saveFavorites", request);
    if (!reply) {
        toastCentre(ServiceReply::kNetworkFailure);
        return std::nullopt;
    }
    // Read as a number along with the message, because a flag of 0 has two meanings: without a
    // message the save failed, with one the product counts as kept.
    const int flag = (*reply)["retFlag"].intValue();
    const std::string message = ServiceReply::message(*reply, "");
    if (flag == 1) {
        toastCentre(message.empty() ? "收藏成功！" : message);
        return true;
    }
    if (flag == 0 && message.empty()) {
        toastCentre("收藏失败！");
    } else if (flag == 0) {
        // The platform answers 0 with a message for a product already kept: shown as kept.
        toastCentre(message);
        return true;
    }
    return std::nullopt;
}

// False means success here, as the product is no longer kept; after a failure nothing is returned
// and the button keeps its mark.
std::optional<bool> DynamicProductDetailView::deleteFavoritesProduct(const ns::Value& request) {
    auto reply = ServiceReply::lenientCall("member.ws", "deleteFavoritesProduct", request);
    if (!reply) {
        toastCentre(ServiceReply::kNetworkFailure);
        return std::nullopt;
    }
    if ((*reply)["retFlag"].boolValue()) {
        toastCentre(ServiceReply::message(*reply, "取消收藏成功！"));
        return false;
    }
    toastCentre(ServiceReply::message(*reply, "取消收藏失败！"));
    return std::nullopt;
}

void DynamicProductDetailView::favouriteChanged(std::optional<bool> becomes) {
    // Without a new state the picture stays, but the button and the spinner are released after
    // every outcome.
    if (becomes) refreshFavBtn(*becomes);
    favButton_->setEnabled(true);
    busy_->stopAnimating();
}

void DynamicProductDetailView::refreshFavBtn(bool favourite) {
    favButton_->setTag(favourite ? 1 : 0);
    favButton_->setImage(ui::Image::imageNamed(favourite ? "ico_fav_checked.png" : "ico_fav.png"));
    // Without this the next tap would read the old state and repeat the request just made.
    if (dataDict_.isDictionary()) dataDict_.set("isFavorite", favourite ? "1" : "0");
}

bool DynamicProductDetailView::shouldStartLoadWithRequest(ui::WebView&, const std::string& url,
                                                          ui::WebViewNavigationType type) {
    // HTML loaded from a string arrives as a navigation to about:blank; refusing it would leave
    // the description blank.
    if (url == "about:blank") return true;
    const ns::Url parts = ns::Url::parse(url);
    std::string scheme = parts.scheme;
    // Schemes ignore case, so "HTTP" or "Tel" in a link has to match the lower-case names below.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Links are followed only when the reader taps them; the page loads nothing else by itself.
    if (type != ui::WebViewNavigationType::LinkClicked) return false;
    if (scheme == "video") {
        // Cuts off the six characters of "video:", so "video:abc" opens "abc".
        push(WebVideoView::create(url.substr(6), {}));
        return false;
    }
    // The web view is left to follow a phone link itself, whereas a text message link goes to the
    // system and is stopped here.
    if (scheme == "tel") return true;
    if (scheme == "sms") {
        ui::Application::shared().openURL(url);
        return false;
    }
    // Web addresses open on a screen of their own, so the description stays loaded underneath;
    // links with any other scheme do nothing.
    if (scheme == "http" || scheme == "https") push(ScreenDirectory::open(screens::member::linkDetail, url));
    return false;
}

void DynamicProductDetailView::webViewDidFinishLoad(ui::WebView& webView) {
    // The width has to be settled before the height is measured, because it decides how the text
    // wraps and so how tall the page is.
    WebColumnLayout::fitToWidth(webView);
    WebColumnLayout::fitHeight(webView, *scrollView_, sView()->bounds().height() - 44);
}
