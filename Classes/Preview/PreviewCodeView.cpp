#include "Classes/Preview/PreviewCodeView.h"

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/Preview/TemplateLoadingView.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/SystemSound.h"
#include "Platform/UIKit/TextView.h"

namespace {

constexpr double kDialogWidth = 276, kDialogHeight = 184;

ui::Color dialogTextColor() {
    return ui::Color::rgba(217 / 255.0, 245 / 255.0, 1);
}

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const std::string& text, const ui::Font& font,
                                     const ui::Color& color, ui::TextAlignment alignment) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

std::shared_ptr<ui::ImageView> picture(const ui::Rect& frame, const std::string& name) {
    auto view = ui::ImageView::create(frame);
    view->setImage(ui::Image::imageNamed(name));
    return view;
}

// The text between the end of the first `start` and the first `end` after it (or the text's end).
std::string appIdAfter(const std::string& text, size_t markerAt, const std::string& start,
                       const std::string& end) {
    const size_t from = markerAt + start.size();
    const size_t to = text.find(end, from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace

PreviewCodeView::Route PreviewCodeView::route(const std::string& text) {
    Route r;
    if (text.starts_with("http://")) {
        static const std::string kTemplate = "templateId=", kPageJson = "getMobilePageJson?",
                                 kSoftware = "software_two.action?id=", kApp = "/app/";
        if (auto at = text.find(kTemplate); at != std::string::npos) {
            r.kind = at + kTemplate.size() < text.size() ? Route::Template : Route::LinkDialog;
            return r;
        }
        if (text.find(kPageJson) != std::string::npos) {
            r.kind = Route::Template;
            return r;
        }
        if (auto at = text.find(kSoftware); at != std::string::npos)
            r.appId = appIdAfter(text, at, kSoftware, "&f=");
        else if (auto at2 = text.find(kApp); at2 != std::string::npos)
            r.appId = appIdAfter(text, at2, kApp, ".html");
        else {
            r.kind = Route::LinkDialog;
            return r;
        }
        // The app id becomes a folder name: anything but a plain name counts as none.
        if (!PreviewKeys::isPlainAppId(r.appId)) r.appId.clear();
        r.kind = r.appId.empty() ? Route::Nothing : Route::AppDetails;
        return r;
    }
    r.kind = text.starts_with("itms-services:") ? Route::System : Route::Text;
    return r;
}

std::shared_ptr<PreviewCodeView> PreviewCodeView::self() {
    return std::static_pointer_cast<PreviewCodeView>(shared_from_this());
}

PreviewCodeView::~PreviewCodeView() {
    if (reader_) reader_->stop();
    if (clickSoundID_) ui::SystemSound::dispose(clickSoundID_);
}

void PreviewCodeView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    if (auto path = ns::Bundle::mainBundle().pathForResource("sys_pre_scan", "wav"))
        clickSoundID_ = ui::SystemSound::create(*path);

    reader_ = std::make_shared<camera::CodeReader>();
    reader_->setReaderDelegate(std::static_pointer_cast<camera::CodeReaderDelegate>(self()));
    reader_->scanner().setSymbology(camera::kSymbolInterleaved2of5, camera::kConfigEnable, 0);
    reader_->setSupportedOrientationsMask(30);
    reader_->setShowsZBarControls(false);
    reader_->setTracksSymbols(false);
    reader_->setCameraFlashMode(-1);
    reader_->setCameraOverlayView(setOverlayPickerView());
    view()->addSubview(reader_->view());

    dicView_ = PreviewLook::addIndicator(sView());
    view()->addSubview(dicView_);
}

std::shared_ptr<ui::View> PreviewCodeView::setOverlayPickerView() {
    const ui::Rect b = view()->bounds();
    const double w = b.width(), h = b.height();
    auto overlay = ui::View::create({0, 0, w, h});
    overlay->setBackgroundColor(ui::Color::clear());
    overlay->addSubview(picture({0, 64, w, h - 64}, h > 480 ? "sys_pre_codebg2.png" : "sys_pre_codebg.png"));

    auto bar = picture({0, 0, w, 64}, "sys_pre_topbg.png");
    bar->setUserInteractionEnabled(true);
    bar->addSubview(picture({0, 64, w, 10}, "sys_pre_topshadow.png"));
    std::weak_ptr<PreviewCodeView> weak = self();
    auto back = ui::Button::buttonWithType();
    back->setFrame({0, 20, 45, 45});
    back->setImage(ui::Image::imageNamed("sys_pre_back.png"));
    back->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->backBtn();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(back);
    bar->addSubview(makeLabel({60, 20, 200, 44}, "扫描二维码", ui::Font::boldSystemFont(20),
                              ui::Color::whiteColor(), ui::TextAlignment::Center));
    // The scan history screen is not part of this client yet: the button shows but opens nothing.
    auto history = ui::Button::buttonWithType();
    history->setFrame({275, 20, 45, 45});
    history->setImage(ui::Image::imageNamed("sys_pre_history.png"));
    bar->addSubview(history);
    overlay->addSubview(bar);
    return overlay;
}

void PreviewCodeView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    reader_->start();
}

void PreviewCodeView::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    reader_->stop();
}

void PreviewCodeView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewCodeView::imagePickerController(camera::CodeReader& reader,
                                            const std::vector<camera::CodeSymbol>& results) {
    if (results.empty() || results.front().data.empty()) return;
    ui::SystemSound::play(clickSoundID_);
    reader.stop();
    routeText(results.front().data);
}

void PreviewCodeView::routeText(const std::string& text) {
    const Route r = route(text);
    if (r.recordsPlainEntry()) CodeScanHistory::addToHistory(text);
    switch (r.kind) {
        case Route::AppDetails: {
            appId_ = r.appId;
            appUrl_ = text;
            auto me = self();
            ns::RunLoop::main().detach(
                [me, appId = appId_, appUrl = appUrl_] { me->appDetail(appId, appUrl); });
            return;
        }
        case Route::LinkDialog:
            httpUrlOpenAlert(text);
            return;
        case Route::Template:
            // The loader is pushed on the next turn of the main run loop.
            ns::RunLoop::main().post([text] { TemplateLoadingView::openTemplate(text); });
            return;
        case Route::System:
            if (ui::Application::shared().openURL(text)) return;
            PreviewLook::toastCentre("打开地址失败!");
            reader_->start();
            return;
        case Route::Nothing:
        case Route::Text:
            // No app id to ask about, and no template loader or text screen in this client yet:
            // the camera goes on instead of leaving a dead screen.
            reader_->start();
            return;
    }
}

void PreviewCodeView::appDetail(const std::string& appId, const std::string& appUrl) {
    auto me = self();
    auto& loop = ns::RunLoop::main();
    loop.post([me] { me->dicView_->startAnimating(); });
    ns::Dictionary request;
    request.set("appId", appId);
    auto reply = PreviewService::call("software.ws", "appDetail", ns::Value(std::move(request)));
    if (reply && PreviewService::succeeded(*reply)) {
        const ns::Value app = (*reply)["app"];
        if (app.isDictionary() && app.count() > 0)
            loop.post([me, app] { me->appDetailAlert(app); });
        else
            loop.post([me] { me->reader_->start(); });
    } else {
        // The history file is only touched on the main thread.
        loop.postAndWait([me, appUrl] {
            CodeScanHistory::addToHistory(appUrl);
            me->httpUrlOpenAlert(appUrl);
        });
    }
    loop.post([me] { me->dicView_->stopAnimating(); });
}

void PreviewCodeView::appDetailAlert(const ns::Value& app) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(app, PreviewKeys::previewDetailKey(appId_));
    defaults.synchronize();
    CodeScanHistory::addAppEntry(app["name"].description(), appUrl_, appId_);

    auto content = ui::View::create({0, 0, kDialogWidth, kDialogHeight});
    content->setBackgroundColor(ui::Color::clear());
    auto background = picture({0, 0, kDialogWidth, kDialogHeight}, "sys_pre_alertbg.png");
    background->setUserInteractionEnabled(true);
    content->addSubview(background);
    content->addSubview(makeLabel({0, 0, kDialogWidth, 44}, "应用预览", ui::Font::boldSystemFont(20),
                                  ui::Color::whiteColor(), ui::TextAlignment::Center));
    closeButton_ = dialogButton({235, 4, 36, 36}, "sys_pre_alertclose.png", &PreviewCodeView::alerCloseBtn);
    content->addSubview(closeButton_);
    auto iconFrame = ui::View::create({28.5, 58.5, 60, 60});
    iconFrame->setBackgroundColor(ui::Color::whiteColor());
    iconFrame->layer().cornerRadius = 10;
    iconFrame->setClipsToBounds(true);
    content->addSubview(iconFrame);
    auto icon = ui::ImageView::create({30, 60, 57, 57});
    icon->layer().cornerRadius = 10;
    icon->setClipsToBounds(true);
    net::WebImage::setImageWithURL(icon, app["iconUrl"].description(),
                                   ui::Image::imageNamed("sys_pre_icondefault.png"));
    content->addSubview(icon);
    content->addSubview(makeLabel({96, 60, 176, 30}, app["name"].description(), ui::Font::boldSystemFont(15),
                                  ui::Color::whiteColor(), ui::TextAlignment::Left));
    content->addSubview(
        makeLabel({96, 87, 176, 30},
                  "版本:" + app["appVersion"].description() + "  大小:" + app["iphoneSize"].description(),
                  ui::Font::systemFont(12), dialogTextColor(), ui::TextAlignment::Left));
    previewButton_ =
        dialogButton({16, 138, 117, 40}, "sys_pre_alertview.png", &PreviewCodeView::alertViewBtn);
    content->addSubview(previewButton_);
    openButton_ =
        dialogButton({144, 138, 117, 40}, "sys_pre_alertdownload.png", &PreviewCodeView::alertDownloadBtn);
    content->addSubview(openButton_);
    showDialog(content);
}

void PreviewCodeView::httpUrlOpenAlert(const std::string& text) {
    appUrl_ = text;
    auto content = ui::View::create({0, 0, kDialogWidth, kDialogHeight});
    content->setBackgroundColor(ui::Color::clear());
    auto background = picture({0, 0, kDialogWidth, kDialogHeight}, "sys_pre_alertbg.png");
    background->setUserInteractionEnabled(true);
    content->addSubview(background);
    content->addSubview(makeLabel({0, 0, kDialogWidth, 44}, "访问网址", ui::Font::boldSystemFont(20),
                                  ui::Color::whiteColor(), ui::TextAlignment::Center));
    closeButton_ = dialogButton({235, 4, 36, 36}, "sys_pre_alertclose.png", &PreviewCodeView::alerCloseBtn);
    content->addSubview(closeButton_);
    auto address = ui::TextView::create({20, 60, 236, 100});
    address->setBackgroundColor(ui::Color::clear());
    address->setEditable(false);
    address->setText(text);
    address->setFont(ui::Font::systemFont(13));
    address->setTextColor(dialogTextColor());
    content->addSubview(address);
    previewButton_.reset();
    openButton_ =
        dialogButton({80, 138, 117, 40}, "sys_pre_linkview.png", &PreviewCodeView::alertDownloadBtn);
    content->addSubview(openButton_);
    showDialog(content);
}

std::shared_ptr<ui::Button> PreviewCodeView::dialogButton(const ui::Rect& frame, const std::string& name,
                                                          void (PreviewCodeView::*action)()) {
    auto button = ui::Button::buttonWithType();
    button->setFrame(frame);
    button->setImage(ui::Image::imageNamed(name));
    std::weak_ptr<PreviewCodeView> weak = self();
    button->addTarget(
        [weak, action](ui::Control&) {
            if (auto me = weak.lock()) (me.get()->*action)();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

void PreviewCodeView::showDialog(const std::shared_ptr<ui::View>& content) {
    if (dialog_) dialog_->over();
    const ui::Rect s = sView()->bounds();
    dialog_ = CommonDialog::create();
    dialog_->showedDialogByView(content, {(s.width() - kDialogWidth) / 2, (s.height() - kDialogHeight) / 2,
                                          kDialogWidth, kDialogHeight});
    dialog_->changeModalBackgroundViewColor(ui::Color::blackColor());
    dialog_->show();
}

void PreviewCodeView::closeDialog() {
    if (dialog_) dialog_->over();
    dialog_.reset();
    closeButton_.reset();
    previewButton_.reset();
    openButton_.reset();
}

void PreviewCodeView::alerCloseBtn() {
    closeDialog();
    reader_->start();
}

void PreviewCodeView::alertDownloadBtn() {
    closeDialog();
    if (!ui::Application::shared().openURL(appUrl_)) PreviewLook::toastCentre("打开地址失败!");
    reader_->start();
}

void PreviewCodeView::alertViewBtn() {
    closeDialog();
    if (!PreviewKeys::isPlainAppId(appId_)) return;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const ns::Value app = defaults.objectForKey(PreviewKeys::previewDetailKey(appId_));
    auto& delegate = LumoraAppDelegate::shared();
    delegate.myCilentFlag = appId_;
    const auto dir = PreviewKeys::appDirectory(appId_);
    delegate.clientResourcesDir = dir.string();
    if (ns::FileManager::fileExists(dir)) ns::FileManager::removeItem(dir);
    defaults.removeObjectForKey(PreviewKeys::updateTimeKey(appId_));
    defaults.synchronize();
    ns::FileManager::createDirectory(dir, true);
    defaults.setObject("YES", LumoraAppDelegate::shared().initFlagKey(appId_));
    defaults.synchronize();

    auto loader = std::make_shared<PreviewLoadingView>();
    loader->setAppDict(app);
    if (delegate.navigationController) delegate.navigationController->pushViewController(loader, true);
}
