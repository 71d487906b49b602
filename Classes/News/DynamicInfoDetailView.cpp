/*
 * Shows one news item and keeps its favourite state and counts in step with the service.
 * openFromList passes in the list's values before the push, viewDidLoad builds the bars from them,
 * and viewWillAppear fetches the detail, which reloadView spreads over the web view, the buttons
 * and dataDict_. Requests run through ScreenWork, whose second function receives the screen and
 * the result. Links in the article arrive as load requests and open native pages. dataDict_ is the
 * record of the favourite state, and sharing_ ties a share notification to the screen that started
 * it.
 */
#include "Classes/News/DynamicInfoDetailView.h"

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/News/DynamicInfoCommentView.h"
#include "Classes/News/NewsLinkRoute.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/WebColumnLayout.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

namespace {

// Observers are matched by the exact name, so the spelling has to stay the same as the one used
// where the notification is posted.
constexpr const char* kShareSucceeded = "shareSeccedNotification";
constexpr const char* kWindowVisible = "UIWindowDidBecomeVisibleNotification";
constexpr const char* kWindowHidden = "UIWindowDidBecomeHiddenNotification";

// Gives 0 to 15 for a hex digit in either case, so 'b' and 'B' are both 11, and -1 for other
// characters, which decodedArticle takes as a broken escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Walks from lead byte to lead byte and checks that the right number of continuation bytes
// follows. It tests this byte pattern only, not which code point results. Empty text is valid.
bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // n is the number of continuation bytes the lead byte announces, read from its top bits; 4
        // marks a byte that cannot start a character. For E6 94 B6 the lead gives E6 >> 4 = 14, so
        // n is 2, and 94 and B6 both have 2 in their top two bits.
        const size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        if (n == 4) return false;
        for (size_t k = 1; k <= n; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

DynamicInfoDetailView::~DynamicInfoDetailView() {
    // The observers were registered under this pointer in viewDidLoad and shareBtn, so one call
    // drops them together.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    // The flag is shared by the whole app. If the screen goes while a window notification has it
    // switched on, nothing here would switch it off again later.
    AppState::shared().canRotate = false;
}

// Does nothing when the page is gone or is not inside a navigation controller. The values are set
// before the push because viewDidLoad reads the title and the counts when it builds the bars.
void DynamicInfoDetailView::openFromList(const std::shared_ptr<ui::ViewController>& page,
                                         const DynamicInfoCellInfo& item, std::weak_ptr<ui::View> listView) {
    auto navigation = page ? page->navigationController() : nullptr;
    if (!navigation) return;
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId(item.cellId);
    detail->setShareCount(item.shareCount);
    detail->setCommentCount(item.commentCount);
    detail->setListView(std::move(listView));
    detail->setCellInfo(item);
    detail->setBrowseCount(item.browseCount);
    navigation->pushViewController(detail, true);
}

// Works only while a shared_ptr owns the screen, so it must not be called from the constructor or
// the destructor.
std::shared_ptr<DynamicInfoDetailView> DynamicInfoDetailView::self() {
    return std::static_pointer_cast<DynamicInfoDetailView>(shared_from_this());
}

// Decodes in one pass, byte by byte: "a+%41" becomes "a A", and a literal plus has to arrive as
// "%2B". One bad escape rejects the whole article instead of leaving part of it undecoded.
std::optional<std::string> DynamicInfoDetailView::decodedArticle(const std::string& content) {
    std::string out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 rejects it,
            // while "%41" has size 3 and passes.
            if (i + 2 >= content.size()) return std::nullopt;
            const int hi = hexDigit(content[i + 1]), lo = hexDigit(content[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            // Skips the two digits; the loop's own step then moves past the percent sign.
            i += 2;
        } else {
            out += c;
        }
    }
    // Checked on the finished text because one character can be spread over several escapes, such
    // as "%E6%94%B6", whose single bytes mean nothing alone.
    if (!validUtf8(out)) return std::nullopt;
    return out;
}

// May be called before the view exists, as openFromList does: the text is then only stored, and
// viewDidLoad shows it. Once the button exists, the new count appears at once.
void DynamicInfoDetailView::setCommentCount(std::string count) {
    commentCount_ = std::move(count);
    if (commentButton_) showCount(*commentButton_, commentCount_);
}

// A count below 1 clears the title, so no "0" is shown. Otherwise the text is used as it came,
// with a blank on each side that widens the coloured label behind it: "12" becomes " 12 ".
void DynamicInfoDetailView::showCount(ui::Button& button, const std::string& count) {
    if (ns::textIntValue(count) < 1) {
        button.setTitle("");
        return;
    }
    button.setTitle(" " + count + " ");
}

std::shared_ptr<ui::Button> DynamicInfoDetailView::addCountButton(double x, const std::string& picture) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({x, 7, 60, 30});
    button->setImage(ui::Image::imageNamed(picture));
    button->titleLabel()->setFont(ui::Font::systemFont(10));
    button->titleLabel()->setBackgroundColor(ScreenLook::color("ff1e00"));
    button->setTitleColor(ui::Color::whiteColor());
    return button;
}

// The base class runs first, since the rest builds on sView(). The buttons must exist before their
// counts are shown, and scrollView_ and the count buttons must exist before a reply reaches
// reloadView.
void DynamicInfoDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());
    busy_ = addBusyIndicator(s);
    startBusy(busy_);

    TopBar top = addTopBar(s);
    auto back = addBarButton(top, {5, 0, 44, 44}, "btn_back", call(self(), &DynamicInfoDetailView::backBtn));
    (void)back;

    auto bottom = ui::ImageView::create({-1, h - 45, w + 2, 46});
    bottom->setUserInteractionEnabled(true);
    bottom->setBackgroundColor(ScreenLook::color("ffffff"));
    auto line = ui::View::create({0, 0, w + 2, 0.5});
    line->setBackgroundColor(ScreenLook::color("e1e1e1"));
    bottom->addSubview(line);
    favButton_ = addCountButton(25, "ico_fav");
    favButton_->setContentMode(ui::ContentMode::Center);
    // The handler holds a weak pointer because the screen owns the button; a strong one would make
    // the two keep each other alive. The login check comes before favBtn, so without a login no
    // request is sent and the icon does not change.
    onTap(favButton_, [weak = std::weak_ptr<DynamicInfoDetailView>(self())] {
        auto me = weak.lock();
        if (me && PublicMethod::checkUserLogin(me)) me->favBtn();
    });
    // Gets no tap handler: it only displays the view count.
    browseButton_ = addCountButton(95, "ico_eye");
    shareButton_ = addCountButton(185, "ico_share");
    onTap(shareButton_, call(self(), &DynamicInfoDetailView::shareBtn));
    commentButton_ = addCountButton(265, "ico_comment");
    onTap(commentButton_, call(self(), &DynamicInfoDetailView::commentBtn));
    for (const auto& button : {favButton_, browseButton_, shareButton_, commentButton_})
        bottom->addSubview(button);
    // These are the counts handed over by the list, shown until the detail reply brings newer
    // ones.
    showCount(*shareButton_, shareCount_);
    showCount(*commentButton_, commentCount_);
    showCount(*browseButton_, browseCount_);
    s->addSubview(bottom);

    titleLabel_ =
        ScreenLook::label({w / 2 - 110, 12, 220, 22}, ui::Font::systemFont(18), ScreenLook::color("ffffff"));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setText(cellInfo_ ? cellInfo_->title : "");
    top.bar->addSubview(titleLabel_);
    titleLabel_->setFrame({w / 2 - 110, 32, 220, 22});

    // The height leaves out 44 points at the top and 45 for the bottom bar: with h = 568 the area
    // is 479 high and ends at 523, where the bottom bar begins.
    scrollView_ = ui::ScrollView::create({0, 44, w, h - 89});
    scrollView_->setBackgroundColor(ui::Color::clear());
    s->addSubview(scrollView_);

    // Starts from the list's count, so a share can be added to it even if the detail reply carries
    // no share count.
    latestShareCount_ = ns::textLongLongValue(shareCount_);
    auto& centre = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<DynamicInfoDetailView> weak = self();
    // Registered without a sender, so the notification also reaches detail screens lower in the
    // stack; saveShare sorts out whether it concerns this one.
    centre.addObserver(this, kShareSucceeded, nullptr, [weak](const ns::Notification&) {
        if (auto me = weak.lock()) me->saveShare();
    });
    // Rotation is allowed while another window is visible and is turned off again when a window is
    // hidden. The handlers touch only the shared state, so they need no pointer to the screen.
    centre.addObserver(this, kWindowVisible, nullptr,
                       [](const ns::Notification&) { AppState::shared().canRotate = true; });
    centre.addObserver(this, kWindowHidden, nullptr,
                       [](const ns::Notification&) { AppState::shared().canRotate = false; });
}

// Fetches again on each appearance, so coming back from the comments or the gallery also reloads
// the article, the counts and the favourite state.
void DynamicInfoDetailView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    refreshData();
}

void DynamicInfoDetailView::refreshData() {
    startBusy(busy_);
    ns::Value request(ns::Dictionary{{"interfaces", cellId_}, {"userId", AppState::shared().userId}});
    // The request is captured by value because the worker may still use it after this method has
    // returned.
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("info.ws", "detailNew", request); },
        [](DynamicInfoDetailView& me, const std::optional<ns::Value>& reply) {
            // A missing or refused reply leaves the article and counts as they are; the indicator
            // is stopped in both cases.
            if (reply && ServiceReply::succeeded(*reply)) me.reloadView(*reply);
            me.busy_->stopAnimating();
        });
}

// Takes a reply that refreshData has already found successful. It runs again on later appearances,
// so what it sets has to replace the earlier state.
void DynamicInfoDetailView::reloadView(const ns::Value& reply) {
    const double w = sView()->bounds().width(), h = sView()->bounds().height();
    // The web view is made on the first good reply and reused afterwards, so before that webView()
    // gives null.
    if (!webView_) {
        webView_ = ui::WebView::create({0, 0, w, h - 89});
        webView_->setDelegate(self());
        webView_->setBackgroundColor(ui::Color::clear());
        webView_->setOpaque(false);
        // The outer scrollView_ does the scrolling; the web view is sized to its content in
        // webViewDidFinishLoad.
        webView_->scrollView()->setScrollEnabled(false);
        scrollView_->addSubview(webView_);
    }
    // An article whose escapes do not decode is loaded as an empty page.
    webView_->loadHTMLString(decodedArticle(reply["content"].description()).value_or(""));

    // Zero, which is also how a missing number reads, keeps the count already on the button.
    // Otherwise the number saveShare adds to is moved along with the title.
    if (reply["shareCount"].intValue() != 0) {
        showCount(*shareButton_, reply["shareCount"].description());
        latestShareCount_ = reply["shareCount"].longLongValue();
    }
    if (reply["commentCount"].intValue() != 0)
        showCount(*commentButton_, reply["commentCount"].description());
    if (reply["browseCount"].intValue() != 0) showCount(*browseButton_, reply["browseCount"].description());
    // Without a picture array the earlier pictures stay. The size of picsArray_ is handed to the
    // link routing, and the gallery opens from the same array.
    if (reply["pics"].isArray()) {
        picsArray_.clear();
        for (const auto& pic : reply["pics"].array()) picsArray_.push_back(pic.description());
    }
    shareUrl_ = reply["shareUrl"].description();
    // Stored for favBtn, which takes the item's "id" and the current "isFavorites" from it.
    dataDict_ = reply;
    setFavouriteIcon(reply["isFavorites"].boolValue());
}

void DynamicInfoDetailView::setFavouriteIcon(bool checked) {
    favouriteIcon_ = checked ? "ico_fav_checked" : "ico_fav";
    favButton_->setImage(ui::Image::imageNamed(favouriteIcon_));
}

// Reads the stored reply, not the icon, because the icon is switched ahead of the service's
// answer. Before the first reply it is false.
bool DynamicInfoDetailView::isFavourite() const {
    return dataDict_ && (*dataDict_)["isFavorites"].boolValue();
}

// Runs after each load, since a newly loaded page has lost the styles and script objects set on
// the one before. The width is fitted before the height, because a change of width reflows the
// text and so changes its height.
void DynamicInfoDetailView::webViewDidFinishLoad(ui::WebView& webView) {
    webView.stringByEvaluatingJavaScript("document.documentElement.style.webkitUserSelect='none';");
    webView.stringByEvaluatingJavaScript("document.documentElement.style.webkitTouchCallout='none';");
    WebColumnLayout::fitToWidth(webView);
    // Gives the article's own script a showImage to call. Setting the location to the index makes
    // the web view ask for a load, and that request reaches shouldStartLoadWithRequest.
    webView.stringByEvaluatingJavaScript(
        "window.jsclick = {};window.jsclick.showImage = function(index,src){document.location=index;}");
    WebColumnLayout::fitHeight(webView, *scrollView_, scrollView_->bounds().height());
}

// Sorts the url first, then opens the matching native page, and lets the route decide whether the
// web view loads it too. Without a navigation controller the page is not pushed, but the return
// value stays the same.
bool DynamicInfoDetailView::shouldStartLoadWithRequest(ui::WebView&, const std::string& url,
                                                       ui::WebViewNavigationType) {
    const NewsLinkRoute route = NewsLinkRoute::route(url, picsArray_.size());
    auto navigation = navigationController();
    switch (route.kind) {
        case NewsLinkRoute::Kind::Picture:
            if (auto gallery =
                    ScreenDirectory::open(screens::forum::gallery, picsArray_, static_cast<int>(route.index)))
                if (navigation) navigation->pushViewController(gallery, false);
            break;
        case NewsLinkRoute::Kind::Video:
            if (navigation) navigation->pushViewController(WebVideoView::create(route.address, {}), true);
            break;
        case NewsLinkRoute::Kind::Message:
            // Passes on the url as it was requested, while the video and web page cases use the
            // address taken out of it.
            ui::Application::shared().openURL(url);
            break;
        case NewsLinkRoute::Kind::Comments:
            commentBtn();
            break;
        case NewsLinkRoute::Kind::WebPage:
            if (auto page = ScreenDirectory::open(screens::web::page, route.address))
                if (navigation) navigation->pushViewController(page, true);
            break;
        default:
            break;
    }
    return route.allowsLoad();
}

// Switches the icon before the service answers and corrects it afterwards. With "isFavorites" at
// "0", the icon turns to "ico_fav_checked" and saveNewsFavorites is called; if no reply comes,
// saveFavorites sets it back to "ico_fav". Nothing happens before the first detail reply, since
// the item's id comes from there.
void DynamicInfoDetailView::favBtn() {
    if (!dataDict_) return;
    const bool favourite = isFavourite();
    // Blocks a second tap while the request runs; favouriteDone enables the button again.
    favButton_->setEnabled(false);
    startBusy(busy_);
    ns::Value request(ns::Dictionary{{"appId", AppState::shared().myCilentFlag},
                                     {"memberId", AppState::shared().userId},
                                     {"newsId", (*dataDict_)["id"].description()}});
    setFavouriteIcon(!favourite);
    const char* method = favourite ? "deleteNewsFavorites" : "saveNewsFavorites";
    ScreenWork::run(
        self(), [method, request] { return ServiceReply::call("member.ws", method, request); },
        [favourite](DynamicInfoDetailView& me, const std::optional<ns::Value>& reply) {
            if (favourite)
                me.deleteFavorites(reply);
            else
                me.saveFavorites(reply);
        });
}

// Only a kept favourite changes dataDict_; the icon is then set from it, which undoes the early
// switch in the other cases. A retFlag other than 0 or 1 shows no message and counts as not kept.
void DynamicInfoDetailView::saveFavorites(const std::optional<ns::Value>& reply) {
    bool kept = false;
    if (!reply) {
        toastCentre(ServiceReply::kNetworkFailure);
    } else if ((*reply)["retFlag"].intValue() == 1) {
        toastCentre(ServiceReply::message(*reply, "收藏成功！"));
        kept = true;
    } else if ((*reply)["retFlag"].intValue() == 0) {
        const std::string message = ServiceReply::message(*reply, "");
        // "0" with a message: the item is a favourite already.
        toastCentre(message.empty() ? "收藏失败！" : message);
        kept = !message.empty();
    }
    // dataDict_ has a value here, because favBtn returns without one and the screen never empties
    // it.
    if (kept) dataDict_->set("isFavorites", "1");
    setFavouriteIcon(isFavourite());
    favouriteDone();
}

// Only a successful reply sets "isFavorites" to "0". After a failure the stored state is
// unchanged, so the checked icon comes back.
void DynamicInfoDetailView::deleteFavorites(const std::optional<ns::Value>& reply) {
    if (!reply) {
        toastCentre(ServiceReply::kNetworkFailure);
    } else if (ServiceReply::succeeded(*reply)) {
        toastCentre(ServiceReply::message(*reply, "取消收藏成功！"));
        dataDict_->set("isFavorites", "0");
    } else {
        toastCentre(ServiceReply::message(*reply, "取消收藏失败！"));
    }
    setFavouriteIcon(isFavourite());
    favouriteDone();
}

// Both reply handlers end here on success and on failure; a path that skipped it would leave the
// button disabled.
void DynamicInfoDetailView::favouriteDone() {
    favButton_->setEnabled(true);
    busy_->stopAnimating();
}

// Also reached from a comments link in the article. The comment screen gets a weak pointer to this
// one, so it does not prolong its life.
void DynamicInfoDetailView::commentBtn() {
    auto comments = std::make_shared<DynamicInfoCommentView>();
    comments->setCellId(cellId_);
    comments->setDetailView(self());
    if (auto navigation = navigationController()) navigation->pushViewController(comments, true);
}

void DynamicInfoDetailView::shareBtn() {
    const std::string title = cellInfo_ ? cellInfo_->title : "";
    const std::string appName =
        ClientBaseJson().parserJson("clientBase.json", AppState::shared().clientResourcesDir)->clientName;
    // Without cellInfo_ the item's fields are sent empty. The url is the one from the last detail
    // reply, and the text joins title, app name and url with nothing between them.
    ns::Value content(ns::Dictionary{{"title", title},
                                     {"description", cellInfo_ ? cellInfo_->note : ""},
                                     {"url", shareUrl_},
                                     {"imageUrl", cellInfo_ ? cellInfo_->picUrl : ""},
                                     {"text", title + appName + shareUrl_},
                                     {"msgId", cellInfo_ ? cellInfo_->cellId : ""}});
    // Only the screen that showed the sheet counts the share it reports.
    sharing_ = true;
    // The sheet is made on the first share and reused, so its cancel observer is registered once
    // as well. Its frame starts 20 points above the view and is 20 higher, so both bottoms meet: a
    // height of 568 gives 588 from -20.
    if (!shareSheet_ && sView()) {
        const ui::Rect b = sView()->bounds();
        shareSheet_ =
            ScreenDirectory::open(screens::share::sheet, ui::Rect{0, -20, b.width(), b.height() + 20},
                                  std::weak_ptr<ui::ViewController>(self()));
        if (shareSheet_) {
            sView()->addSubview(shareSheet_);
            std::weak_ptr<DynamicInfoDetailView> weak = self();
            ns::NotificationCenter::defaultCenter().addObserver(
                this, screens::share::kSheetCancelled, static_cast<const ui::View*>(shareSheet_.get()),
                [weak](const ns::Notification&) {
                    if (auto me = weak.lock()) me->sharing_ = false;
                });
        }
    }
    ScreenDirectory::open(screens::share::show, shareSheet_, content);
}

void DynamicInfoDetailView::saveShare() {
    if (!sharing_) return;
    // Cleared before the request goes out, so a repeated notification does not count the same
    // share twice.
    sharing_ = false;
    startBusy(busy_);
    ns::Value request(ns::Dictionary{{"interfaces", cellId_}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("info.ws", "saveShare", request); },
        [](DynamicInfoDetailView& me, const std::optional<ns::Value>& reply) {
            if (reply && ServiceReply::succeeded(*reply)) {
                // Counts up locally instead of fetching the detail again, and only once the
                // service has accepted the share: 7 becomes 8, shown as " 8 ".
                ++me.latestShareCount_;
                me.shareCount_ = std::to_string(me.latestShareCount_);
                showCount(*me.shareButton_, me.shareCount_);
            }
            me.busy_->stopAnimating();
        });
}

void DynamicInfoDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
