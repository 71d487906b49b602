#include "Classes/Preview/TemplateLoadingView.h"

#include <algorithm>

#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/TopNavigationInfoJson.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/DownloadHandle.h"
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

// The name a downloaded file is stored under: the text after the address's last "/".
std::string storedName(const std::string& url) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

// A file of the template directory named by downloaded data: a plain name only.
std::optional<std::string> templateFile(const std::string& dir, const std::string& name) {
    return ConfigValue::resourcePath(dir, name);
}

}  // namespace

std::shared_ptr<TemplateLoadingView> TemplateLoadingView::openTemplate(const std::string& url) {
    if (url.find("templateId=") == std::string::npos && url.find("getMobilePageJson?") == std::string::npos)
        return nullptr;
    auto& state = AppState::shared();
    state.openApp(PreviewKeys::kTemplateAppId);
    const auto dir = PreviewKeys::appDirectory(PreviewKeys::kTemplateAppId);
    state.clientResourcesDir = dir.string();
    if (!ns::FileManager::fileExists(dir)) ns::FileManager::createDirectory(dir, true);

    auto loader = std::make_shared<TemplateLoadingView>();
    loader->setTemplateUrl(url);
    if (state.navigationController) state.navigationController->pushViewController(loader, true);
    return loader;
}

std::string TemplateLoadingView::decodeBody(std::string_view body) {
    if (auto text = net::decodeToUtf8(body, "UTF-8"); text && !text->empty()) return *text;
    return net::decodeToUtf8(body, "GB18030").value_or("");
}

std::shared_ptr<TemplateLoadingView> TemplateLoadingView::self() {
    return std::static_pointer_cast<TemplateLoadingView>(shared_from_this());
}

TemplateLoadingView::~TemplateLoadingView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TemplateLoadingView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();
    std::weak_ptr<TemplateLoadingView> weak = self();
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
    auto me = self();
    ns::RunLoop::main().detach([me, request] {
        net::HttpResult result = net::HttpClient::send(request);
        ns::RunLoop::main().post([me, result = std::move(result)] { me->descriptionArrived(result); });
    });
}

void TemplateLoadingView::descriptionArrived(const net::HttpResult& result) {
    const std::string text = result.completed() ? decodeBody(result.response->body) : std::string();
    if (text.empty()) return showDialog(DescriptionFailed, kNetworkFailed);

    const auto description = ZRJSON().objectWithString(text);
    const ns::Value files = description ? (*description)["files"] : ns::Value();
    if (!description || !description->isDictionary() || !files.isArray() || files.count() == 0)
        return showDialog(DescriptionFailed, kDescriptionFailed);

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
        for (const auto& name :
             ns::FileManager::contentsOfDirectory(dir).value_or(std::vector<std::string>{}))
            ns::FileManager::removeItem(dir / name);
        directoryCleared_ = true;
    }
    auto me = self();
    ns::RunLoop::main().detach([me, files = filesArray_, dir] { me->DownLoadNewFilesThread(files, dir); });
}

void TemplateLoadingView::DownLoadNewFilesThread(const std::vector<std::string>& files,
                                                 const std::filesystem::path& dir) {
    DownLoadNewFiles(files, dir);
}

void TemplateLoadingView::DownLoadNewFiles(const std::vector<std::string>& files,
                                           const std::filesystem::path& dir) {
    progressNum_ = 0;
    auto me = self();
    auto& loop = ns::RunLoop::main();
    DownloadHandle handle;
    // A missing directory is made again (the cache may have been cleared meanwhile).
    if (!handle.downloadFileToRes(dir)) return showDialog(FileFailed, kNetworkFailed);
    for (const std::string& url : files) {
        if (!handle.downloadFileToRes(url, dir)) return showDialog(FileFailed, kNetworkFailed);
        const double progress = progressNum_ + 1.0 / static_cast<double>(files.size());
        progressNum_ = progress;
        loop.postAndWait([me, progress] { me->loadingPercent(progress); });
    }
    progressNum_ = 1;
    loop.post([me] { me->loadTemplateView(); });
}

void TemplateLoadingView::loadingPercent(double percent) {
    progress_.setPercent(percent);
}

void TemplateLoadingView::loadTemplateView() {
    auto nav = navigationController();
    if (!nav) return;
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const std::string dir = state.clientResourcesDir;
    // The page file must be one of the files just downloaded, under a plain name; otherwise the
    // user is told, rather than left on a loading screen that never ends.
    const bool listed = std::any_of(filesArray_.begin(), filesArray_.end(),
                                    [&](const std::string& url) { return storedName(url) == jsonName_; });
    const auto pagePath = templateFile(dir, jsonName_);
    if (!listed || !pagePath || !ns::FileManager::fileExists(*pagePath))
        return showDialog(DescriptionFailed, kDescriptionFailed);

    auto pageInfo = LumoraPageInfoJson().parserJson(jsonName_, dir);
    auto root = std::make_shared<RootController>();
    state.appPreView = true;
    app.rootController = root;

    auto page = std::make_shared<MainController>();
    page->rootController = root;
    page->pageInfo = pageInfo;
    page->isMainView = true;
    // Bar ids come from the downloaded page: a bar whose file name would not be plain is left out.
    if (pageInfo->tFlag == "1" && !pageInfo->tNavID.empty()) {
        const std::string head = "head_" + pageInfo->tNavID + ".json";
        if (templateFile(dir, head)) page->topInfo = TopNavigationInfoJson().parserJson(head, dir);
    }
    if (pageInfo->bFlag == "1" && !pageInfo->bNavID.empty()) {
        const std::string foot = "foot_" + pageInfo->bNavID + ".json";
        if (templateFile(dir, foot)) page->bottomInfo = BottomTabbarInfoJson().parserJson(foot, dir);
    }
    nav->pushViewController(page, true);
}

void TemplateLoadingView::showDialog(Dialog tag, const std::string& title) {
    auto me = self();
    ns::RunLoop::main().post([me, tag, title] {
        auto alert = CustomAlertView::create(title, "", me, "返回", {"重试"});
        alert->setTag(tag);
        me->showAlertView(alert);
    });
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
        if (tag == FileFailed)
            startDownload();
        else
            checkThread();
    }
}

void TemplateLoadingView::swipeGesture() {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (state.navigationController && app.previewListView)
        state.navigationController->popToViewController(app.previewListView, true);
}

void TemplateLoadingView::appPreViewRefresh() {
    auto& state = AppState::shared();
    if (state.navigationController) state.navigationController->popToViewController(self(), false);
}
