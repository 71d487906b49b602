/*
 * Puts a code picture, loaded by URL into a button, on screen and carries it from there to the
 * photo album. The download host is process-wide state behind a mutex and is read when the view
 * loads, so it has to be set before that. A tap keeps the button's picture in codeImage_ and
 * raises a sheet; the sheet's dismissal passes that picture to the album, whose answer ends in a
 * toast. The button and album callbacks hold the controller weakly.
 */
#include "Classes/Shell/MoreCodeCtr.h"

#include <mutex>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/PushWebSiteCtr.h"
#include "Platform/Net/WebImage.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"

namespace {

std::mutex hostMutex;
// The string is built on first use, so a setter that runs during static initialisation still finds
// a live object. The reference may be used only while hostMutex is held.
std::string& hostValue() {
    static std::string host;
    return host;
}

}  // namespace

// The copy is made before the lock is released, so a later setDownloadHost cannot change the text
// a caller already holds.
std::string MoreCodeCtr::downloadHost() {
    std::lock_guard lock(hostMutex);
    return hostValue();
}

void MoreCodeCtr::setDownloadHost(std::string host) {
    std::lock_guard lock(hostMutex);
    hostValue() = std::move(host);
}

// Hosts "h/" and "h" with id "7" both give "h/app/two/images/7_down.png". The id is inserted as it
// stands.
std::string MoreCodeCtr::codePictureUrl(const std::string& host, const std::string& appId) {
    // The host ends with "/"; the path is joined with a single one.
    const bool slash = !host.empty() && host.back() == '/';
    return host + (slash ? "" : "/") + "app/two/images/" + appId + "_down.png";
}

ui::Rect MoreCodeCtr::backgroundFrame(double width, double height) {
    // A height of exactly 480 counts as short: the frame then runs from -44 to 524.
    if (height <= 480) return {0, -44, width, height + 88};
    return {0, 0, width, height};
}

void MoreCodeCtr::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const ui::Rect app = ui::Screen::main().applicationFrame();
    const auto& content = sView();
    const double width = content->bounds().width();
    // The controller owns codeButton_, so a strong pointer in its handler would form a cycle and
    // keep both alive.
    std::weak_ptr<MoreCodeCtr> weak = me();

    content->setBackgroundColor(ui::Color::blackColor());
    backgroundView_ = ui::ImageView::create(backgroundFrame(app.width(), app.height()));
    backgroundView_->setImage(ui::Image::imageNamed("sys_more_bg.jpg"));
    content->insertSubview(backgroundView_, 0);

    auto top = ui::ImageView::create({0, 0, width, 44});
    top->setImage(ui::Image::imageNamed("sys_more_topbg.png"));
    // In UIKit an image view takes no touches by default and its subviews then get none, which
    // would leave the back button dead.
    top->setUserInteractionEnabled(true);
    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setFrame({7, 7, 48, 30});
    back->setImage(ui::Image::imageNamed("sys_more_back.png"));
    back->addTarget(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->backBtn();
        },
        ui::ControlEventTouchUpInside);
    top->addSubview(back);
    auto title = ui::Label::create({60, 0, 200, 44});
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(ui::Color::whiteColor());
    title->setFont(ui::Font::boldSystemFont(20));
    title->setText("二维码下载应用");
    top->addSubview(title);
    content->addSubview(top);

    auto card = ui::View::create({20, 70, width - 40, 330});
    card->setBackgroundColor(ui::Color::whiteColor());
    card->layer().cornerRadius = 10;
    card->setClipsToBounds(true);
    content->addSubview(card);

    codeButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // The frame is in the content view's coordinates, not the card's. At a width of 320 the card
    // spans 20 to 300, which leaves 10 points on each side of the button.
    codeButton_->setFrame({30, 100, 260, 260});
    codeButton_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->codeBtn(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(codeButton_);
    // The address is fixed here; a host set later does not reach a screen that is already loaded.
    net::WebImage::setImageWithURL(codeButton_,
                                   codePictureUrl(downloadHost(), AppState::shared().myCilentFlag));

    auto caption = ui::Label::create({10, 345, 300, 44});
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setTextColor(ui::Color::grayColor());
    caption->setFont(ui::Font::boldSystemFont(16));
    caption->setText("扫一扫二维码就可以下载应用");
    content->addSubview(caption);
}

void MoreCodeCtr::codeBtn(ui::Button& sender) {
    auto picture = sender.image();
    // Until the button has a picture there is nothing to save, so the tap raises no sheet.
    if (!picture) return;
    // The sheet answers later, so the picture has to outlive this call.
    codeImage_ = picture;
    auto sheet = ui::ActionSheet::create("", me(), "取消", "", {"保存图片到手机相册"});
    sheet->setTag(kSheetTag);
    if (auto window = AppState::shared().window) sheet->showInView(window);
}

void MoreCodeCtr::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    sheet.setHidden(true);
    // Index 0 goes on to save; another index, or no kept picture, ends here.
    if (index != 0 || !codeImage_) return;
    std::weak_ptr<MoreCodeCtr> weak = me();
    ui::PhotoAlbum::shared().writeImage(codeImage_, [weak](const std::optional<ui::Error>& error) {
        if (auto self = weak.lock()) self->imageDidFinishSaving(error ? error->localizedDescription : "");
    });
}

void MoreCodeCtr::imageDidFinishSaving(const std::string& errorDescription) {
    iToast::showText(errorDescription.empty() ? "成功保存到相册" : errorDescription, iToast::Center, 1000);
}

// Opens the address last given to setText. Without a navigation controller the browser made here
// is simply dropped.
void MoreCodeCtr::urlBtn() {
    auto browser = PushWebSiteCtr::create();
    browser->setUrl(text_);
    browser->setIsScan(true);
    browser->setTopTitle("访问链接");
    if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

void MoreCodeCtr::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

// Ends a modal presentation, whereas backBtn leaves a navigation stack.
void MoreCodeCtr::closeBtn() {
    dismissViewController(true);
}
