/*
 * Runs the camera code reader and acts on the text it reads. A read stops the camera and goes to
 * routeText, which picks the next step: an app lookup, a link dialog, a template, the system, a
 * text screen, or scanning on. appId_ and appUrl_ carry the current scan over to the dialog's
 * buttons, and shown_ holds the open dialog. Since a read stops the camera, a path that stays on
 * this screen has to start it again; viewWillAppear does so on the way back from another screen.
 */
#include "Classes/Preview/PreviewCodeView.h"

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/CodeScanHistoryView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/Preview/ScanTextCtr.h"
#include "Classes/Preview/TemplateLoadingView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/SystemSound.h"

std::shared_ptr<PreviewCodeView> PreviewCodeView::self() {
    return std::static_pointer_cast<PreviewCodeView>(shared_from_this());
}

// The screen can be destroyed before viewDidLoad has made a reader, and an id of 0 means that no
// sound was created, so both are checked.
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
    // Setting the enable option to 0 switches interleaved 2 of 5 bar codes off; the other code
    // types keep their settings.
    reader_->scanner().setSymbology(camera::kSymbolInterleaved2of5, camera::kConfigEnable, 0);
    reader_->setSupportedOrientationsMask(30);
    // The reader's own controls are off because the overlay built below supplies the bar and its
    // buttons.
    reader_->setShowsZBarControls(false);
    reader_->setTracksSymbols(false);
    reader_->setCameraFlashMode(-1);
    reader_->setCameraOverlayView(setOverlayPickerView());
    view()->addSubview(reader_->view());

    dicView_ = PreviewLook::addIndicator(sView());
    // A view has one parent, so adding it here moves the indicator in front of the camera picture,
    // which was added to view() just before.
    view()->addSubview(dicView_);
}

// Builds the overlay and returns it; viewDidLoad hands it to the reader. The picture fills the
// space under the bar: a 480 high screen gets the short picture at a height of 416, a 568 high one
// the tall picture at 504.
std::shared_ptr<ui::View> PreviewCodeView::setOverlayPickerView() {
    const ui::Rect b = view()->bounds();
    const double w = b.width(), h = b.height();
    auto overlay = ui::View::create({0, 0, w, h});
    overlay->setBackgroundColor(ui::Color::clear());
    overlay->addSubview(
        PreviewLook::makePicture({0, 64, w, h - 64}, h > 480 ? "sys_pre_codebg2.png" : "sys_pre_codebg.png"));

    // Over the camera picture the bar starts at the very top.
    auto bar = PreviewLook::makeTopBar(w, 0);
    PreviewLook::addTopShadow(bar);
    std::weak_ptr<PreviewCodeView> weak = self();
    bar->addSubview(PreviewLook::makeButton({0, 20, 45, 45}, "sys_pre_back.png", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    }));
    PreviewLook::addTopTitle(bar, "扫描二维码");
    bar->addSubview(PreviewLook::makeButton({275, 20, 45, 45}, "sys_pre_history.png", [weak] {
        if (auto me = weak.lock()) me->historyBtn();
    }));
    overlay->addSubview(bar);
    return overlay;
}

void PreviewCodeView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Covers the first showing as well as the return from a pushed screen, after viewDidDisappear
    // has stopped the camera.
    reader_->start();
}

void PreviewCodeView::viewDidDisappear(bool animated) {
    IOS7ViewController::viewDidDisappear(animated);
    reader_->stop();
}

void PreviewCodeView::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void PreviewCodeView::historyBtn() {
    // The history goes onto the application's shared navigation controller, not the one this
    // screen reports.
    auto& delegate = AppState::shared();
    if (delegate.navigationController)
        delegate.navigationController->pushViewController(std::make_shared<CodeScanHistoryView>(), true);
}

void PreviewCodeView::imagePickerController(camera::CodeReader& reader,
                                            const std::vector<camera::CodeSymbol>& results) {
    // Just the first symbol counts. With no symbol or an empty text the camera is left running.
    if (results.empty() || results.front().data.empty()) return;
    ui::SystemSound::play(clickSoundID_);
    // Stopped before routing, so the same code is not reported again while its dialog or lookup is
    // under way.
    reader.stop();
    routeText(results.front().data);
}

void PreviewCodeView::routeText(const std::string& text) {
    const Route r = route(text);
    if (r.recordsPlainEntry()) CodeScanHistory::addToHistory(text);
    switch (r.kind) {
        case Route::AppDetails: {
            // Both members are set before the lookup, because the dialog that may follow reads
            // them for its storage key, its history entry and its buttons.
            appId_ = r.appId;
            appUrl_ = text;
            appDetail(appId_, appUrl_);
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
            // When the address cannot be opened the member is still on this screen, so scanning
            // resumes.
            if (!ScanDialogs::openAddress(text)) reader_->start();
            return;
        case Route::Text: {
            std::weak_ptr<PreviewCodeView> weak = self();
            ns::RunLoop::main().performAfterDelay(0.5, [weak, text] {
                auto me = weak.lock();
                // Within the half second the member may have gone back; a screen that is gone or
                // off the navigation stack pushes nothing.
                if (!me || !me->navigationController()) return;
                auto screen = std::make_shared<ScanTextCtr>();
                screen->setText(text);
                me->navigationController()->pushViewController(screen, true);
            });
            return;
        }
        case Route::Nothing:
            // No app id to ask about: the camera goes on instead of leaving a dead screen.
            reader_->start();
            return;
    }
}

// Asks the platform for the app's record on a worker. The address travels in the reply closure, so
// the answer is handled with the address it was asked for.
void PreviewCodeView::appDetail(const std::string& appId, const std::string& appUrl) {
    dicView_->startAnimating();
    ns::Dictionary request;
    request.set("appId", appId);
    ScreenWork::run(
        self(),
        [request = ns::Value(std::move(request))] {
            return PreviewService::call("software.ws", "appDetail", request);
        },
        [appUrl](PreviewCodeView& me, const std::optional<ns::Value>& reply) {
            me.appDetailArrived(reply, appUrl);
        });
}

// An accepted reply with a filled app record opens the app dialog, and one with an empty record
// goes back to scanning. A lost or refused reply falls back to treating the text as a plain link:
// it is entered in the history and offered in the link dialog.
void PreviewCodeView::appDetailArrived(const std::optional<ns::Value>& reply, const std::string& appUrl) {
    if (reply && PreviewService::succeeded(*reply)) {
        const ns::Value app = (*reply)["app"];
        if (app.isDictionary() && app.count() > 0)
            appDetailAlert(app);
        else
            reader_->start();
    } else {
        CodeScanHistory::addToHistory(appUrl);
        httpUrlOpenAlert(appUrl);
    }
    // Placed after the branches so that the indicator stops whatever the reply was.
    dicView_->stopAnimating();
}

// Saves the record under a key made from appId_ and adds the history entry before the dialog
// opens, so both are kept even if the member just closes it.
void PreviewCodeView::appDetailAlert(const ns::Value& app) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(app, PreviewKeys::previewDetailKey(appId_));
    defaults.synchronize();
    CodeScanHistory::addAppEntry(app["name"].description(), appUrl_, appId_);

    shown_.show(ScanDialogs::appContent(app, dialogActions(), shown_.buttons), sView()->bounds());
}

void PreviewCodeView::httpUrlOpenAlert(const std::string& text) {
    // A link that comes straight from routeText has not been stored yet, and alertDownloadBtn
    // opens whatever appUrl_ holds.
    appUrl_ = text;
    shown_.show(ScanDialogs::linkContent(text, 13, dialogActions(), shown_.buttons), sView()->bounds());
}

// Binds the dialog's close, view and download buttons to the three methods below; both dialogs use
// the same set.
ScanDialogs::Actions PreviewCodeView::dialogActions() {
    return ScanDialogs::actionsFor(self(), &PreviewCodeView::alerCloseBtn, &PreviewCodeView::alertViewBtn,
                                   &PreviewCodeView::alertDownloadBtn);
}

// The camera has been stopped since the read, so closing the dialog has to start it again.
void PreviewCodeView::alerCloseBtn() {
    shown_.close();
    reader_->start();
}

// Scanning resumes whether or not the address could be opened, since this screen stays in place.
void PreviewCodeView::alertDownloadBtn() {
    shown_.close();
    ScanDialogs::openAddress(appUrl_);
    reader_->start();
}

// The camera is not started here, as the app is about to open; viewWillAppear starts it when this
// screen is shown again.
void PreviewCodeView::alertViewBtn() {
    shown_.close();
    ScanDialogs::openApp(appId_);
}
