/*
 * Shows the web page of a feed item above a bottom bar with a back button. The link is read once,
 * in viewDidLoad, so it has to be set before the view loads. It passes through pageAddress first,
 * and a refused link leaves the web view without a page.
 */
#include "Classes/Forms/DynamicRSSDetailView.h"

#include <algorithm>

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Url.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

std::optional<std::string> DynamicRSSDetailView::pageAddress(const std::string& link) {
    const std::string address = ns::trim(link);
    // Refuses raw spaces, control characters, non-ASCII bytes and the listed marks instead of
    // escaping them.
    const bool plain = std::all_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f &&
               std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
    });
    // The empty case needs its own test, because all_of is true for an empty range.
    if (address.empty() || !plain) return std::nullopt;
    const ns::Url url = ns::Url::parse(address);
    std::string scheme = url.scheme;
    // Lower-cased for the comparison only: "HTTPS" is accepted, and the returned address keeps its
    // spelling.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    if ((scheme != "http" && scheme != "https") || url.host.empty()) return std::nullopt;
    return address;
}

void DynamicRSSDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    content->setBackgroundColor(ui::Color::whiteColor());
    const double w = content->frame().width(), h = content->frame().height();

    // Sits in the 20 points above the content, so it is added to the outer view.
    auto strip = ui::View::create({content->frame().x(), content->frame().y() - 20, w, 20});
    strip->setBackgroundColor(ui::Color::white(1, 0.5));
    view()->addSubview(strip);

    auto bar = ui::ImageView::create({0, h - 44, w, 44});
    bar->setBackgroundColor(ui::Color::clear());
    bar->setImage(ui::Image::imageNamed("sys_info_bottombg.png"));
    // An image view ignores touches by default, which would leave the back button inside it dead.
    bar->setUserInteractionEnabled(true);
    backButton_ = ui::Button::buttonWithType();
    backButton_->setFrame({22, 9, 22, 26});
    backButton_->setBackgroundColor(ui::Color::clear());
    backButton_->setImage(ui::Image::imageNamed("sys_info_back2.png"));
    // A strong pointer would form a cycle: the controller owns the button and the button owns this
    // handler.
    std::weak_ptr<DynamicRSSDetailView> weak =
        std::static_pointer_cast<DynamicRSSDetailView>(shared_from_this());
    backButton_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->backBtn();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(backButton_);
    content->addSubview(bar);

    // Ends where the bar begins: with a height of 460 the page takes 0 to 416.
    webView_ = ui::WebView::create({0, 0, w, h - 44});
    content->addSubview(webView_);
    if (auto address = pageAddress(link_)) webView_->loadRequest(*address);
}

void DynamicRSSDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
