/*
 * Brings an app's resource files up to date behind a progress bar and then opens its root
 * controller. A worker first asks the server for file addresses; depending on the answer the
 * screen opens the app, starts the download or asks the user. The download lands in a Temp
 * directory, is moved into place and then saves the update time. That saved time is the record of
 * a completed download, and it decides whether a failure still lets the user into the app.
 */
#include "Classes/Preview/PreviewLoadingView.h"

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/DownloadHandle.h"
#include "Classes/ShareFunction/ScreenWork.h"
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
    // The 57-point icon set in by 1.5 leaves an even white rim in the 60-point frame: 1.5 + 57 +
    // 1.5.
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

    // The view keeps the recognizer and the screen keeps the view, so a strong pointer in the
    // callback would keep the screen alive for good.
    std::weak_ptr<PreviewLoadingView> weak = self();
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->swipeGesture();
    });
    swipe->setDirection(ui::SwipeDirectionRight);
    s->addGestureRecognizer(swipe);
}

// The check starts at each appearance, not once per load, so coming back to this screen asks the
// server again.
void PreviewLoadingView::viewDidAppear(bool animated) {
    IOS7ViewController::viewDidAppear(animated);
    createCheckThread();
}

void PreviewLoadingView::createCheckThread() {
    const auto& state = AppState::shared();
    // Taken as a copy, so the workers and the retries go on with the same app even if the shared
    // state changes meanwhile.
    app_ = {state.myCilentFlag, state.clientResourcesDir, state.clientUpDateTime};
    checkUpdateFlag();
}

// Reads the saved update time once and uses it twice: the worker sends its value, while the
// handler needs only to know whether there was one.
void PreviewLoadingView::checkUpdateFlag() {
    auto stored =
        ns::UserDefaults::standardUserDefaults().stringForKey(PreviewKeys::updateTimeKey(app_.appId));
    ScreenWork::run(
        self(), [app = app_, stored] { return check(app, stored); },
        [stored = stored.has_value()](PreviewLoadingView& me, const Check& found) {
            me.checked(found, stored);
        });
}

PreviewLoadingView::Check PreviewLoadingView::check(const AppFiles& app,
                                                    const std::optional<std::string>& stored) {
    // Until a download has completed there is no saved time, and the time of the packaged
    // resources is sent in its place.
    ns::Value request(
        ns::Dictionary{{"appId", app.appId}, {"updateTime", stored.value_or(app.packagedUpdateTime)}});
    auto reply = PreviewService::call("software.ws", "app", request);
    if (!reply) return {Check::NoReply, ""};
    if (!PreviewService::succeeded(*reply)) return {Check::Refused, ""};

    const std::string updateTime = (*reply)["updateTime"].description();
    const ns::Value& urls = (*reply)["url"];
    // A missing url, one that is no array and an empty array all count as nothing to download.
    if (!urls.isArray() || urls.count() == 0) return {Check::NothingNew, updateTime};
    // Without its file list the download cannot run.
    ns::Value list(ns::Dictionary{{"item", urls}});
    // The list reaches the download through this file: DownLoadNewFiles reads the item array back,
    // also when the user retries a failed download.
    if (!ns::PropertyList::writeToFile(list, app.resourcesDir / PreviewKeys::fileListName()))
        return {Check::ListNotWritten, updateTime};
    return {Check::FilesListed, updateTime};
}

// Turns the outcome of the check into the next step. A saved update time means that an earlier
// download completed, so a failed request then costs only a short notice and the app opens with
// the files it has; without one the user has to retry or leave.
void PreviewLoadingView::checked(const Check& found, bool stored) {
    switch (found.outcome) {
        case Check::NoReply:
        case Check::Refused:
            if (!stored) return showDialog(CheckFailed, kCheckFailed);
            PreviewLook::toastCentre(found.outcome == Check::Refused ? "更新失败！" : "网络连接失败！");
            return loadAppClient();
        case Check::ListNotWritten:
            // The user may retry or leave.
            upEndTime_ = found.updateTime;
            // The CheckFailed tag makes a retry run the whole check again, which writes the list
            // anew.
            return showDialog(CheckFailed, kCheckFailed);
        case Check::FilesListed:
            // Kept for the download, which saves it once the files are in place; a retry of the
            // download uses it again.
            upEndTime_ = found.updateTime;
            return DownLoadNewFilesThread();
        case Check::NothingNew:
            upEndTime_ = found.updateTime;
            if (stored) return loadAppClient();
            // With no completed download on record, an empty answer does not open the app either.
            return showDialog(CheckFailed, "更新失败,是否重试？");
    }
}

void PreviewLoadingView::DownLoadNewFilesThread() {
    std::weak_ptr<PreviewLoadingView> weak = self();
    // The worker gets the counter by pointer and the other values as copies; it reaches the screen
    // only through the weak pointer.
    auto progress = progressNum_;
    ScreenWork::run(
        self(),
        [app = app_, updateTime = upEndTime_, progress, weak] {
            // Each step shows on the bar in order without holding the download up; the full bar
            // is on screen before anything moves into place.
            return DownLoadNewFiles(app, updateTime, *progress, [weak](double percent, bool last) {
                auto show = [weak, percent] {
                    if (auto me = weak.lock()) me->loadingPercent(percent);
                };
                if (last)
                    ns::RunLoop::main().postAndWait(std::move(show));
                else
                    ns::RunLoop::main().post(std::move(show));
            });
        },
        [](PreviewLoadingView& me, bool done) {
            if (!done) return me.fileFailed(me.app_.appId);
            me.loadingPercent(1);
            me.loadAppClient();
        });
}

// Runs the whole download on a worker and returns false at the first step that fails. The saved
// update time is then still the old one, so the next check asks the server from the same point as
// before.
bool PreviewLoadingView::DownLoadNewFiles(const AppFiles& app, const std::string& updateTime,
                                          std::atomic<double>& progressNum,
                                          const std::function<void(double, bool)>& report) {
    auto list =
        ns::PropertyList::dictionaryWithContentsOfFile(app.resourcesDir / PreviewKeys::fileListName());
    const ns::Value files = list ? (*list)["item"] : ns::Value();
    const size_t n = files.isArray() ? files.count() : 0;
    progressNum = 0;
    // An unreadable list, a missing item and an empty array all end here, which also keeps the
    // division by n below from meeting zero.
    if (n == 0) return false;

    const auto temp = app.resourcesDir / "Temp";
    DownloadHandle handle;
    if (!handle.downloadFileToRes(temp)) return false;
    const auto urls = DownloadHandle::addressesOfList(files.array());
    if (!urls) return false;
    const bool arrived = handle.downloadFilesToRes(*urls, temp, [&](size_t count) {
        // With 8 files listed, a count of 3 gives 3 / 8 = 0.375; the count of 8 gives 1 and is
        // reported as the last step.
        progressNum = static_cast<double>(count) / static_cast<double>(n);
        report(progressNum, count == n);
    });
    if (!arrived) return false;

    // The update time says every file is in place: it is written only after the last one moved.
    if (!moveToDestDir(app.resourcesDir)) return false;
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    // The presence of this key is what checkUpdateFlag and fileFailed take as a completed
    // download, so it must not be written on any failing path.
    defaults.setObject(updateTime, PreviewKeys::updateTimeKey(app.appId));
    defaults.synchronize();
    progressNum = 1;
    return true;
}

void PreviewLoadingView::loadingPercent(double percent) {
    progress_.setPercent(percent);
}

bool PreviewLoadingView::moveToDestDir(const std::filesystem::path& resourcesDir) {
    return DownloadHandle().moveFilesToRes(resourcesDir / "Temp", resourcesDir);
}

void PreviewLoadingView::loadAppClient() {
    // Left within the hand-over, the loader opens nothing.
    std::weak_ptr<PreviewLoadingView> weak = self();
    ns::RunLoop::main().performAfterDelay(0.2, [weak] {
        if (auto me = weak.lock()) me->pushAppClient();
    });
}

void PreviewLoadingView::pushAppClient() {
    auto root = std::make_shared<RootController>();
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    // Both the app delegate's root controller and the preview flag are set before the push, so
    // code that the push runs already sees the new state.
    app.rootController = root;
    state.appPreView = false;
    if (auto nav = navigationController()) nav->pushViewController(root, false);
}

// Looks the saved time up anew, since a failed download leaves it as it was: with one the dialog
// offers to enter the app, without one only to go back.
void PreviewLoadingView::fileFailed(const std::string& appId) {
    const bool stored =
        ns::UserDefaults::standardUserDefaults().stringForKey(PreviewKeys::updateTimeKey(appId)).has_value();
    if (stored)
        showDialog(FileFailedWithCopy, "更新数据失败,是否重试?");
    else
        showDialog(FileFailedFirstTime, kCheckFailed);
}

// The tag does two jobs: it picks the title of the first button and tells
// didDismissWithButtonIndex which step failed.
void PreviewLoadingView::showDialog(Dialog tag, const std::string& title) {
    const bool withCopy = tag == FileFailedWithCopy;
    auto alert = CustomAlertView::create(title, "", self(), withCopy ? "进入应用" : "返回", {"重试"});
    alert->setTag(tag);
    showAlertView(alert);
}

void PreviewLoadingView::showAlertView(const std::shared_ptr<ui::AlertView>& alert) {
    alert->show();
}

// Index 0 is the leaving button and index 1 the retry. Leaving opens the app only when an earlier
// download completed, otherwise it goes back. A retry repeats just the failed step: the check
// after CheckFailed, and after either file failure the download alone, with the list file and
// upEndTime_ of the last check.
void PreviewLoadingView::didDismissWithButtonIndex(ui::AlertView& alert, long index) {
    const int tag = alert.tag();
    if (index == 0) {
        if (tag == FileFailedWithCopy)
            loadAppClient();
        else
            swipeGesture();
    } else if (index == 1) {
        if (tag == CheckFailed)
            checkUpdateFlag();
        else
            DownLoadNewFilesThread();
    }
}

// Serves both the right swipe and the dialogs' back button.
void PreviewLoadingView::swipeGesture() {
    if (auto nav = navigationController()) nav->popViewController(true);
}
