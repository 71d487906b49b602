#include "Classes/Preview/PreviewLoadingView.h"

#include <algorithm>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/DownloadHandle.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"

namespace {

constexpr const char* kCheckFailed = "更新失败,请检查网络或稍后重试";

}  // namespace

std::shared_ptr<PreviewLoadingView> PreviewLoadingView::self() {
    return std::static_pointer_cast<PreviewLoadingView>(shared_from_this());
}

void PreviewLoadingView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();
}

void PreviewLoadingView::buildLayout() {
    const auto& s = sView();
    const double w = s->bounds().width();
    PreviewLook::addBackdrop(s);
    auto panel = progress_.addPanel(s);

    auto iconFrame = ui::View::create({132, 2, 60, 60});
    iconFrame->setBackgroundColor(ui::Color::whiteColor());
    iconFrame->layer().cornerRadius = 10;
    panel->addSubview(iconFrame);
    icon_ = ui::ImageView::create({1.5, 1.5, 57, 57});
    icon_->layer().cornerRadius = 10;
    icon_->layer().masksToBounds = true;
    iconFrame->addSubview(icon_);
    net::WebImage::setImageWithURL(icon_, appDict_["iconUrl"].description(),
                                   ui::Image::imageNamed("sys_pre_icondefault.png"));

    auto name = ui::Label::create({0, 63, w, 20});
    name->setText(appDict_["name"].description());
    name->setTextColor(ui::Color::whiteColor());
    name->setFont(ui::Font::systemFont(13));
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setBackgroundColor(ui::Color::clear());
    panel->addSubview(name);

    progress_.addTrack("应用正在加载,请稍候...", "sys_pre_swip1.png");

    std::weak_ptr<PreviewLoadingView> weak = self();
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->swipeGesture();
    });
    swipe->setDirection(ui::SwipeDirectionRight);
    s->addGestureRecognizer(swipe);
}

void PreviewLoadingView::viewDidAppear(bool animated) {
    IOS7ViewController::viewDidAppear(animated);
    createCheckThread();
}

void PreviewLoadingView::createCheckThread() {
    const auto& state = AppState::shared();
    appId_ = state.myCilentFlag;
    resourcesDir_ = state.clientResourcesDir;
    packagedUpdateTime_ = state.clientUpDateTime;
    auto me = self();
    ns::RunLoop::main().detach([me] { me->checkUpdateFlag(); });
}

void PreviewLoadingView::checkUpdateFlag() {
    auto stored = ns::UserDefaults::standardUserDefaults().stringForKey(PreviewKeys::updateTimeKey(appId_));
    ns::Value request(
        ns::Dictionary{{"appId", appId_}, {"updateTime", stored.value_or(packagedUpdateTime_)}});
    auto reply = PreviewService::call("software.ws", "app", request);
    auto me = self();
    auto openLocalCopy = [me] { ns::RunLoop::main().post([me] { me->loadAppClient(); }); };

    if (!reply || !PreviewService::succeeded(*reply)) {
        if (!stored) return showDialog(CheckFailed, kCheckFailed);
        PreviewLook::toastCentre(reply ? "更新失败！" : "网络连接失败！");
        return openLocalCopy();
    }

    upEndTime_ = (*reply)["updateTime"].description();
    const ns::Value& urls = (*reply)["url"];
    if (urls.isArray() && urls.count() > 0) {
        ns::Value list(ns::Dictionary{{"item", urls}});
        // Without its file list the download cannot run: the user may retry or leave.
        if (!ns::PropertyList::writeToFile(list, resourcesDir_ / PreviewKeys::fileListName()))
            return showDialog(CheckFailed, kCheckFailed);
        ns::RunLoop::main().detach([me] { me->DownLoadNewFilesThread(); });
    } else if (stored) {
        openLocalCopy();
    } else {
        showDialog(CheckFailed, "更新失败,是否重试？");
    }
}

void PreviewLoadingView::DownLoadNewFilesThread() {
    DownLoadNewFiles();
}

void PreviewLoadingView::DownLoadNewFiles() {
    auto list = ns::PropertyList::dictionaryWithContentsOfFile(resourcesDir_ / PreviewKeys::fileListName());
    const ns::Value files = list ? (*list)["item"] : ns::Value();
    const size_t n = files.isArray() ? files.count() : 0;
    progressNum_ = 0;
    if (n == 0) return fileFailed(appId_);

    const auto temp = resourcesDir_ / "Temp";
    DownloadHandle handle;
    if (!handle.downloadFileToRes(temp)) return fileFailed(appId_);
    auto me = self();
    for (size_t i = 0; i < n; ++i) {
        // Every listed file must arrive: an entry that is no address fails the load.
        if (!files[i].isString()) return fileFailed(appId_);
        std::string url = files[i].string();
        url.erase(std::remove_if(url.begin(), url.end(), [](char c) { return c == '\r' || c == '\n'; }),
                  url.end());
        if (url.compare(0, 4, "http") != 0) return fileFailed(appId_);
        if (!handle.downloadFileToRes(url, temp)) return fileFailed(appId_);
        const double progress = progressNum_ + 1.0 / static_cast<double>(n);
        progressNum_ = progress;
        // The bar follows in order without holding the download up; the full bar is on screen
        // before anything moves into place.
        auto show = [me, progress] { me->loadingPercent(progress); };
        if (i + 1 < n)
            ns::RunLoop::main().post(std::move(show));
        else
            ns::RunLoop::main().postAndWait(std::move(show));
    }

    // The update time says every file is in place: it is written only after the last one moved.
    if (!moveToDestDir()) return fileFailed(appId_);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(upEndTime_, PreviewKeys::updateTimeKey(appId_));
    defaults.synchronize();
    progressNum_ = 1;
    ns::RunLoop::main().post([me] {
        me->loadingPercent(1);
        me->loadAppClient();
    });
}

void PreviewLoadingView::loadingPercent(double percent) {
    progress_.setPercent(percent);
}

bool PreviewLoadingView::moveToDestDir() {
    return DownloadHandle().moveFilesToRes(resourcesDir_ / "Temp", resourcesDir_);
}

void PreviewLoadingView::loadAppClient() {
    auto me = self();
    ns::RunLoop::main().performAfterDelay(0.2, [me] { me->pushAppClient(); });
}

void PreviewLoadingView::pushAppClient() {
    auto root = std::make_shared<RootController>();
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    app.rootController = root;
    state.appPreView = false;
    if (auto nav = navigationController()) nav->pushViewController(root, false);
}

void PreviewLoadingView::fileFailed(const std::string& appId) {
    const bool stored =
        ns::UserDefaults::standardUserDefaults().stringForKey(PreviewKeys::updateTimeKey(appId)).has_value();
    if (stored)
        showDialog(FileFailedWithCopy, "更新数据失败,是否重试?");
    else
        showDialog(FileFailedFirstTime, kCheckFailed);
}

void PreviewLoadingView::showDialog(Dialog tag, const std::string& title) {
    auto me = self();
    ns::RunLoop::main().post([me, tag, title] {
        const bool withCopy = tag == FileFailedWithCopy;
        auto alert = CustomAlertView::create(title, "", me, withCopy ? "进入应用" : "返回", {"重试"});
        alert->setTag(tag);
        me->showAlertView(alert);
    });
}

void PreviewLoadingView::showAlertView(const std::shared_ptr<ui::AlertView>& alert) {
    alert->show();
}

void PreviewLoadingView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    auto me = self();
    const int tag = alert.tag();
    if (index == 0) {
        if (tag == FileFailedWithCopy)
            loadAppClient();
        else
            swipeGesture();
    } else if (index == 1) {
        if (tag == CheckFailed)
            ns::RunLoop::main().detach([me] { me->checkUpdateFlag(); });
        else
            ns::RunLoop::main().detach([me] { me->DownLoadNewFilesThread(); });
    }
}

void PreviewLoadingView::swipeGesture() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
