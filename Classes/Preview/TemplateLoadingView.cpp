/*
 * Runs a chain of asynchronous steps that ends with a downloaded page on the navigation stack.
 * Each appearance fetches the description; descriptionArrived takes the file list and page name
 * from it, a worker downloads the files, and loadTemplateView reads the page and pushes it. A
 * failure at any step ends in a dialog whose tag decides where a retry starts again. The target
 * directory is read from AppState, where openTemplate puts it before the loader is pushed.
 */
#include "Classes/Preview/TemplateLoadingView.h"

#include <algorithm>

#include "Classes/Config/PageFiles.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/DownloadHandle.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"

namespace {

constexpr const char* kNetworkFailed = "更新失败,请检查网络或稍后重试";
constexpr const char* kDescriptionFailed = "更新失败,是否重试？";

}  // namespace

std::shared_ptr<TemplateLoadingView> TemplateLoadingView::openTemplate(const std::string& url) {
    if (url.find("templateId=") == std::string::npos && url.find("getMobilePageJson?") == std::string::npos)
        return nullptr;
    auto& state = AppState::shared();
    state.openApp(PreviewKeys::kTemplateAppId);
    const auto dir = PreviewKeys::appDirectory(PreviewKeys::kTemplateAppId);
    state.clientResourcesDir = dir.string();
    // The directory is only made here, not emptied; startDownload empties it once a usable
    // description has arrived, so a failed fetch leaves the old files in place.
    if (!ns::FileManager::fileExists(dir)) ns::FileManager::createDirectory(dir, true);

    auto loader = std::make_shared<TemplateLoadingView>();
    loader->setTemplateUrl(url);
    if (state.navigationController) state.navigationController->pushViewController(loader, true);
    return loader;
}

std::string TemplateLoadingView::decodeBody(std::string_view body) {
    // UTF-8 goes first because it is the stricter test: GB18030 text is seldom valid UTF-8, while
    // many UTF-8 byte sequences would pass as GB18030 and come out as wrong characters.
    if (auto text = net::decodeToUtf8(body, "UTF-8"); text && !text->empty()) return *text;
    return net::decodeToUtf8(body, "GB18030").value_or("");
}

std::shared_ptr<TemplateLoadingView> TemplateLoadingView::self() {
    return std::static_pointer_cast<TemplateLoadingView>(shared_from_this());
}

TemplateLoadingView::~TemplateLoadingView() {
    // The observer is registered under the raw this pointer, so the registration has to end with
    // the object.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TemplateLoadingView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();
    std::weak_ptr<TemplateLoadingView> weak = self();
    // The notification brings this screen back to the top through appPreViewRefresh; the reload
    // itself then comes from viewDidAppear.
    ns::NotificationCenter::defaultCenter().addObserver(this, MainController::kPreviewRefreshNotification,
                                                        nullptr, [weak](const ns::Notification&) {
                                                            if (auto me = weak.lock())
                                                                me->appPreViewRefresh();
                                                        });
}

void TemplateLoadingView::buildLayout() {
    const auto& s = sView();
    PreviewLook::addBackdrop(s);
    auto panel = progress_.addPanel(s);

    auto logo = ui::ImageView::create({94, 0, 132, 70});
    logo->setImage(ui::Image::imageNamed("sys_pre_applogo.png"));
    panel->addSubview(logo);

    progress_.addTrack("页面模板正在加载,请稍候...", "sys_pre_swip2.png");

    std::weak_ptr<TemplateLoadingView> weak = self();
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->swipeGesture();
    });
    swipe->setDirection(ui::SwipeDirectionRight);
    // Touches still reach the views below while the recogniser is watching for a swipe.
    swipe->setCancelsTouchesInView(false);
    s->addGestureRecognizer(swipe);
}

void TemplateLoadingView::viewDidAppear(bool animated) {
    IOS7ViewController::viewDidAppear(animated);
    checkThread();
}

void TemplateLoadingView::checkThread() {
    checkUpdateFlag();
}

void TemplateLoadingView::checkUpdateFlag() {
    net::HttpRequest request;
    request.url = templateUrl_;
    // The request is copied into the work, so the worker reads no member of the screen while the
    // GET is running.
    ScreenWork::run(
        self(), [request] { return net::HttpClient::send(request); },
        [](TemplateLoadingView& me, const net::HttpResult& result) { me.descriptionArrived(result); });
}

void TemplateLoadingView::descriptionArrived(const net::HttpResult& result) {
    // A request that did not complete and a body that cannot be decoded both become empty text,
    // and so both get the network message.
    const std::string text = result.completed() ? decodeBody(result.response->body) : std::string();
    if (text.empty()) return showDialog(DescriptionFailed, kNetworkFailed);

    const auto description = ZRJSON().objectWithString(text);
    // Only a dictionary whose "files" is a non-empty array goes on; every other shape gets the
    // retry question instead of a download of nothing.
    const ns::Value files = description ? (*description)["files"] : ns::Value();
    if (!description || !description->isDictionary() || !files.isArray() || files.count() == 0)
        return showDialog(DescriptionFailed, kDescriptionFailed);

    // The same loader comes through here on each appearance, so the old list must go or its files
    // would be downloaded again beside the new ones.
    filesArray_.clear();
    for (const ns::Value& file : files.array()) filesArray_.push_back(file.description());
    jsonName_ = (*description)["name"].description();
    startDownload();
}

void TemplateLoadingView::startDownload() {
    const std::filesystem::path dir = AppState::shared().clientResourcesDir;
    // Files of an earlier template would be taken for this one's: the first download of a loader
    // starts in an empty template directory; a refresh of the same template keeps it.
    if (!directoryCleared_ && dir == PreviewKeys::appDirectory(PreviewKeys::kTemplateAppId)) {
        // The comparison above limits the removal to the template directory; if the client
        // resource directory is another app's folder, nothing in it is deleted. A directory that
        // cannot be listed counts as empty.
        for (const auto& name :
             ns::FileManager::contentsOfDirectory(dir).value_or(std::vector<std::string>{}))
            ns::FileManager::removeItem(dir / name);
        // Set once per loader, so a retry after a failed file does not empty the directory again.
        directoryCleared_ = true;
    }
    DownLoadNewFilesThread(filesArray_, dir);
}

void TemplateLoadingView::DownLoadNewFilesThread(const std::vector<std::string>& files,
                                                 const std::filesystem::path& dir) {
    std::weak_ptr<TemplateLoadingView> weak = self();
    // The file list, folder and progress counter are all captured by value. The worker therefore
    // keeps its own list even if a new description replaces filesArray_ in the meantime.
    ScreenWork::run(
        self(),
        [files, dir, progress = progressNum_, weak] {
            return DownLoadNewFiles(files, dir, *progress, [weak](double percent) {
                // The bar belongs to the main thread, so each percentage is passed to the main run
                // loop; the weak pointer lets the download run on after the screen has gone.
                ns::RunLoop::main().postAndWait([weak, percent] {
                    if (auto me = weak.lock()) me->loadingPercent(percent);
                });
            });
        },
        [](TemplateLoadingView& me, bool done) {
            if (done)
                me.loadTemplateView();
            else
                me.showDialog(FileFailed, kNetworkFailed);
        });
}

bool TemplateLoadingView::DownLoadNewFiles(const std::vector<std::string>& files,
                                           const std::filesystem::path& dir, std::atomic<double>& progressNum,
                                           const std::function<void(double)>& report) {
    progressNum = 0;
    DownloadHandle handle;
    // A missing directory is made again (the cache may have been cleared meanwhile).
    if (!handle.downloadFileToRes(dir)) return false;
    for (const std::string& url : files) {
        // The first failure ends the whole download. Files already fetched stay in the directory,
        // and the caller offers a retry.
        if (!handle.downloadFileToRes(url, dir)) return false;
        // Each file counts the same whatever its size: with four files the bar is told 0.25, 0.5,
        // 0.75 and 1.
        const double progress = progressNum + 1.0 / static_cast<double>(files.size());
        progressNum = progress;
        report(progress);
    }
    // Summed fractions can miss 1 by a rounding error, as ten steps of 0.1 do, so the counter is
    // set to exactly 1 at the end. This value is not reported to the bar.
    progressNum = 1;
    return true;
}

void TemplateLoadingView::loadingPercent(double percent) {
    progress_.setPercent(percent);
}

void TemplateLoadingView::loadTemplateView() {
    auto nav = navigationController();
    // The screen may have left the navigation stack while the files were loading; then no page is
    // opened.
    if (!nav) return;
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // The page file must be one of the files just downloaded and must draw a page; otherwise the
    // user is told, rather than left on a loading screen that never ends.
    const bool listed = std::any_of(filesArray_.begin(), filesArray_.end(), [&](const std::string& url) {
        // The page name comes from the server's description; checking it against the downloaded
        // files keeps any other name from reaching PageFiles::read.
        return PlainName::ofAddress(url) == jsonName_;
    });
    const PageFiles files = listed ? PageFiles::read(jsonName_, state.clientResourcesDir) : PageFiles{};
    // Tagged as a description failure although the files arrived: downloading the same list again
    // would end here again, so a retry has to begin with a fresh description.
    if (files.state != PageFiles::State::Read) return showDialog(DescriptionFailed, kDescriptionFailed);

    auto root = std::make_shared<RootController>();
    // Set before the page is pushed, so that the flag and the shared root controller are in place
    // when the page loads its view. The page and the application delegate hold the same root.
    state.appPreView = true;
    app.rootController = root;

    auto page = std::make_shared<MainController>();
    page->rootController = root;
    page->pageInfo = files.page;
    page->isMainView = true;
    page->topInfo = files.top;
    page->bottomInfo = files.bottom;
    nav->pushViewController(page, true);
}

void TemplateLoadingView::showDialog(Dialog tag, const std::string& title) {
    // The button order matters: "返回" is index 0 and "重试" index 1, which didDismissWithButtonIndex
    // relies on.
    auto alert = CustomAlertView::create(title, "", self(), "返回", {"重试"});
    alert->setTag(tag);
    showAlertView(alert);
}

void TemplateLoadingView::showAlertView(const std::shared_ptr<ui::AlertView>& alert) {
    alert->show();
}

void TemplateLoadingView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    const int tag = alert.tag();
    if (tag != FileFailed && tag != DescriptionFailed) return;
    if (index == 0) {
        swipeGesture();
    } else if (index == 1) {
        // A file failure downloads again from the list already held; a description failure starts
        // over with the GET, which also replaces the list.
        if (tag == FileFailed)
            startDownload();
        else
            checkThread();
    }
}

void TemplateLoadingView::swipeGesture() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // Leads back to the preview list, not just one screen up; without a list on record the gesture
    // does nothing.
    if (state.navigationController && app.previewListView)
        state.navigationController->popToViewController(app.previewListView, true);
}

void TemplateLoadingView::appPreViewRefresh() {
    auto& state = AppState::shared();
    // Popping to this screen makes it appear again, and viewDidAppear then fetches the template
    // anew.
    if (state.navigationController) state.navigationController->popToViewController(self(), false);
}
