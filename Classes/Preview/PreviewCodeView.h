#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Preview/CommonDialog.h"
#include "Classes/Preview/ScanDialogs.h"
#include "Classes/Preview/ScanRoute.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Camera/CodeReader.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"

// "扫描二维码": the camera reader under an overlay; a decoded code opens an app, a link dialog or
// the system, and is kept in the scan history.
class PreviewCodeView : public IOS7ViewController, public camera::CodeReaderDelegate {
public:
    using Route = ScanRoute;
    static Route route(const std::string& text) { return ScanRoute::of(text); }

    ~PreviewCodeView() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void backBtn();
    void historyBtn();
    void imagePickerController(camera::CodeReader& reader,
                               const std::vector<camera::CodeSymbol>& results) override;
    // software.ws appDetail for the app id and address of the scan, on a worker.
    void appDetail(const std::string& appId, const std::string& appUrl);
    void appDetailAlert(const ns::Value& app);
    void httpUrlOpenAlert(const std::string& text);
    void alerCloseBtn();
    void alertViewBtn();
    void alertDownloadBtn();

    const std::shared_ptr<camera::CodeReader>& reader() const { return reader_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }
    const std::shared_ptr<CommonDialog>& dialog() const { return shown_.dialog; }
    // The buttons of the dialog on screen (absent ones are null).
    const std::shared_ptr<ui::Button>& closeButton() const { return shown_.buttons.close; }
    const std::shared_ptr<ui::Button>& previewButton() const { return shown_.buttons.preview; }
    const std::shared_ptr<ui::Button>& openButton() const { return shown_.buttons.open; }
    const std::string& appId() const { return appId_; }
    const std::string& appUrl() const { return appUrl_; }
    uint32_t clickSoundID() const { return clickSoundID_; }

private:
    std::shared_ptr<PreviewCodeView> self();
    std::shared_ptr<ui::View> setOverlayPickerView();
    void routeText(const std::string& text);
    // The appDetail reply: the app's dialog, the camera again, or the address as a plain entry.
    void appDetailArrived(const std::optional<ns::Value>& reply, const std::string& appUrl);
    ScanDialogs::Actions dialogActions();

    std::shared_ptr<camera::CodeReader> reader_;
    uint32_t clickSoundID_ = 0;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;
    std::string appId_;
    std::string appUrl_;
    ScanDialogs::Shown shown_;
};
