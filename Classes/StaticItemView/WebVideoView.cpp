/*
 * Plays a video address in a web view under a title bar with a back button, and lets the
 * application rotate while the movie is full screen. viewDidLoad registers the full-screen
 * observers, builds the bar and starts loading the page. From then on the notifications drive
 * videoStarted and videoFinished, which pass their result to the rest of the application through
 * AppState's canRotate flag. The back button pops the screen from its navigation controller.
 */
#include "Classes/StaticItemView/WebVideoView.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BaseTopView.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/MoviePlayerController.h"
#include "Platform/UIKit/NavigationController.h"

std::shared_ptr<WebVideoView> WebVideoView::create(std::string url, std::weak_ptr<MainController> page) {
    return std::make_shared<WebVideoView>(std::move(url), std::move(page));
}

WebVideoView::WebVideoView(std::string url, std::weak_ptr<MainController> page)
    : videoURL_(std::move(url)), mainController_(std::move(page)) {}

WebVideoView::~WebVideoView() {
    // The observers registered in viewDidLoad capture a raw this, so they must be gone before the
    // object is; otherwise a later full-screen event would call into freed memory.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void WebVideoView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& content = sView();
    double W = content->frame().width(), H = content->frame().height();
    content->setBackgroundColor(ui::Color::whiteColor());

    // Rotation follows the movie player's full-screen events only (an alert's or the keyboard's
    // window must not unlock it), under the web player's names and the platform player's.
    auto& centre = ns::NotificationCenter::defaultCenter();
    // One pair of handlers serves both sets of event names. They set canRotate to a fixed value
    // instead of counting, so receiving both names for one playback leaves the same result as
    // receiving one.
    auto started = [this](const ns::Notification& n) { videoStarted(n); };
    auto finished = [this](const ns::Notification& n) { videoFinished(n); };
    centre.addObserver(this, kWebMovieDidEnterFullscreen, nullptr, started);
    centre.addObserver(this, kWebMovieWillExitFullscreen, nullptr, finished);
    centre.addObserver(this, ui::MoviePlayerController::kWillEnterFullscreenNotification, nullptr, started);
    centre.addObserver(this, ui::MoviePlayerController::kWillExitFullscreenNotification, nullptr, finished);

    auto& app = AppState::shared();
    auto top = BaseTopView::create(BaseTopView::frameIn(W));
    top->setUserInteractionEnabled(true);
    // A configured bar colour takes precedence; the stock picture is the fallback when none is
    // set.
    if (!app.mcNavBgColor.empty()) {
        top->setBackgroundColor(ColorHTML16::getColor(app.mcNavBgColor, 1));
    } else {
        top->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
        top->setContentMode(ui::ContentMode::ScaleAspectFill);
    }
    content->addSubview(top);

    auto band = ui::View::create({0, 20, W, 44});
    auto title = ui::Label::create({0, 0, W, 44});
    title->setBackgroundColor(ui::Color::clear());
    title->setFont(ui::Font::systemFont(18));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(ui::Color::whiteColor());
    title->setText("视频播放");
    band->addSubview(title);
    auto back = ui::Button::buttonWithType(ui::ButtonType::Custom);
    back->setTag(2);
    back->setFrame({10, 13, 20, 18});
    back->setBackgroundColor(ui::Color::clear());
    // If the icon can't be loaded the button stays without a picture but still gets its frame and
    // action.
    if (auto picture = ui::Image::imageNamed("sys_search_backicon.png")) back->setImage(picture);
    back->setContentMode(ui::ContentMode::Center);
    // The button is held by this screen's own view tree, so a strong pointer in its action would
    // form a cycle and keep the screen alive. shared_from_this also requires that a shared_ptr
    // already owns the screen, as create arranges.
    std::weak_ptr<WebVideoView> weak = std::static_pointer_cast<WebVideoView>(shared_from_this());
    back->addTarget(
        [weak](ui::Control&) {
            if (auto screen = weak.lock()) screen->backBtn();
        },
        ui::ControlEventTouchUpInside);
    band->addSubview(back);
    top->addSubview(band);

    videoView_ = ui::WebView::create({0, 44, W, H - 44});
    videoView_->setTag(3);
    videoView_->setBackgroundColor(ui::Color::whiteColor());
    // The aliasing shared_ptr points at the WebViewDelegate base but shares the screen's existing
    // reference count; building a new shared_ptr from this would delete the screen twice.
    videoView_->setDelegate(
        std::shared_ptr<ui::WebViewDelegate>(shared_from_this(), static_cast<ui::WebViewDelegate*>(this)));
    content->addSubview(videoView_);
    videoView_->loadRequest(videoURL_);
}

void WebVideoView::backBtn() {
    // Does nothing when the screen isn't inside a navigation controller.
    if (auto nav = navigationController()) nav->popViewController(true);
}

void WebVideoView::videoStarted(const ns::Notification&) {
    AppState::shared().canRotate = true;
}

void WebVideoView::videoFinished(const ns::Notification&) {
    auto& app = AppState::shared();
    // Rotation is locked again first; from system version 6 on, the status bar is then also turned
    // back to portrait.
    app.canRotate = false;
    if (app.systemVersion >= 6)
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait, true);
}
