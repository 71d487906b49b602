#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Preview/LoadingProgress.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/ImageView.h"

namespace net {
struct HttpResult;
}

// Loads a page template into the template directory and shows its page: the description
// {files, name} is fetched from the scanned address, every listed file is downloaded while the bar
// fills, and the page opens in a page controller with the preview bar. Each appearance of the
// screen fetches the template again, so the page's refresh button (which brings this screen back)
// reloads it.
class TemplateLoadingView : public IOS7ViewController, public ui::AlertViewDelegate {
public:
    // Alert tags.
    enum Dialog { FileFailed = 1, DescriptionFailed = 2 };
    static constexpr double kTrackWidth = LoadingProgress::kTrackWidth;

    // What the scanner and the scan history do with a template address: the app id "99999", the
    // template directory as client resource directory (created when missing, its content kept), and
    // a loader for the address pushed on the app's navigation controller. Nothing happens (and
    // nothing comes back) unless the text holds "templateId=" or "getMobilePageJson?".
    static std::shared_ptr<TemplateLoadingView> openTemplate(const std::string& url);

    // A description body as text: UTF-8, else GB18030; empty when it is empty or neither decodes.
    static std::string decodeBody(std::string_view body);

    ~TemplateLoadingView() override;

    const std::string& templateUrl() const { return templateUrl_; }
    void setTemplateUrl(std::string url) { templateUrl_ = std::move(url); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void checkThread();
    // Starts the GET of the description; its result is handled on the main queue.
    void checkUpdateFlag();
    // Starts the download of the files into the folder on a thread of its own.
    void DownLoadNewFilesThread(const std::vector<std::string>& files, const std::filesystem::path& dir);
    // Worker: the download; each file's share of the bar goes to report. False when a file failed.
    static bool DownLoadNewFiles(const std::vector<std::string>& files, const std::filesystem::path& dir,
                                 std::atomic<double>& progressNum, const std::function<void(double)>& report);
    void loadingPercent(double percent);
    void loadTemplateView();
    void showAlertView(const std::shared_ptr<ui::AlertView>& alert);
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    void swipeGesture();
    void appPreViewRefresh();

    const std::vector<std::string>& filesArray() const { return filesArray_; }
    const std::string& jsonName() const { return jsonName_; }
    double progressNum() const { return *progressNum_; }
    const std::shared_ptr<ui::ImageView>& loadingOffView() const { return progress_.offView(); }
    const std::shared_ptr<ui::ImageView>& loadingOnView() const { return progress_.onView(); }

private:
    std::shared_ptr<TemplateLoadingView> self();
    void buildLayout();
    void descriptionArrived(const net::HttpResult& result);
    // Starts a download thread over the current file list into the client resource directory.
    void startDownload();
    void showDialog(Dialog tag, const std::string& title);

    std::string templateUrl_;
    std::vector<std::string> filesArray_;
    std::string jsonName_;
    // Written by the download as each file arrives; shared so the download never holds the screen.
    std::shared_ptr<std::atomic<double>> progressNum_ = std::make_shared<std::atomic<double>>(0);
    LoadingProgress progress_;
    // Whether this loader has emptied the template directory of an earlier template yet.
    bool directoryCleared_ = false;
};
