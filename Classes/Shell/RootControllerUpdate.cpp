/*
 * Downloads the files named in a list into a temporary folder, moves them into the client's
 * resource folder and then offers to enter the app. updateProgress shows a sheet with a bar and
 * starts the work a second later. From then on two activities meet in progressNum: the download
 * job posts its share done to the main run loop, and showUpdateProgress re-arms a short timer to
 * draw it. The value 1, set by updateFinished, is the signal on which the next refresh installs
 * the files; updateFailed stops the refreshing instead.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/DownloadHandle.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/AlertController.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ProgressView.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kConfirm = "确 定";
constexpr const char* kTempFolder = "Temp";

bool usesAlertControllers() {
    return AppState::shared().systemVersion >= 8;
}

}  // namespace

// An unqueSN that is empty or reads "(null)" falls back to 999999999999999.txt; otherwise "A12"
// gives A12.txt.
std::string RootController::updateListName(const std::string& unqueSN) {
    return (unqueSN.empty() || unqueSN == "(null)" ? std::string("999999999999999") : unqueSN) + ".txt";
}

void RootController::updateProgress() {
    const ui::Rect A = ui::Screen::main().applicationFrame();
    progressBar = ui::ProgressView::create(ui::ProgressViewStyle::Default);
    progressBar->setFrame({A.x() + 30, 40, A.width() - 60, 40});
    progressLabel = ui::Label::create({A.x() + 30, 60, A.width() - 60, 20});
    progressLabel->setTextAlignment(ui::TextAlignment::Center);
    progressLabel->setBackgroundColor(ui::Color::clear());
    progressLabel->setTextColor(ui::Color::grayColor());
    progressLabel->setText("请稍候......");
    activityIndicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    activityIndicator->setFrame({0, 0, 20, 20});
    activityIndicator->setCenter({80, 22});
    activityIndicator->startAnimating();

    if (usesAlertControllers()) {
        updateActionSheetController =
            ui::AlertController::create(kUpdateTitle, "", ui::AlertControllerStyle::ActionSheet);
        // These positions replace the ones set above, which stay in force for the action sheet;
        // the label keeps its frame in both cases.
        activityIndicator->setCenter({75, 23});
        progressBar->setFrame({A.x() + 24, 40, A.width() - 60, 40});
        const auto& sheetView = updateActionSheetController->view();
        sheetView->addSubview(progressBar);
        sheetView->addSubview(progressLabel);
        sheetView->addSubview(activityIndicator);
        presentViewController(updateActionSheetController, true);
    } else {
        updateActionSheet = ui::ActionSheet::create(kUpdateTitle, {}, "", "");
        updateActionSheet->setActionSheetStyle(ui::ActionSheetStyle::BlackTranslucent);
        // Without a window the sheet is not shown, yet the update below still starts.
        if (auto window = AppState::shared().window) updateActionSheet->showInView(window);
        updateActionSheet->addSubview(progressBar);
        updateActionSheet->addSubview(progressLabel);
        updateActionSheet->addSubview(activityIndicator);
    }
    std::weak_ptr<RootController> weak = me();
    // The weak pointer lets the controller go away during the delay; the update then never starts.
    ns::RunLoop::main().performAfterDelay(1.0, [weak] {
        if (auto self = weak.lock()) self->createUpdateThread();
    });
}

void RootController::createUpdateThread() {
    const auto& app = AppState::shared();
    // The job gets its own copy of the folder and list name, so the download does not read the
    // controller or the app state while it runs.
    updateJob_ = {app.clientResourcesDir, updateListName(app.unqueSN)};
    // Must be reset before updateThread: a 1 left from an earlier run would make the first refresh
    // move files before anything was downloaded.
    progressNum = 0;
    progressPercent = 0;
    updateThread();
}

void RootController::updateThread() {
    // Draws 0% and starts the refresh timer before the job can report anything.
    showUpdateProgress();
    std::weak_ptr<RootController> weak = me();
    // Each step reaches the progress refresh on the main thread while the controller exists.
    auto report = [weak](double done) {
        ns::RunLoop::main().post([weak, done] {
            if (auto self = weak.lock()) {
                self->progressNum = done;
                // The cast cuts the fraction off: 1 file of 3 shows 33, and a share just below 1
                // shows 99, so 100 appears only through updateFinished.
                self->progressPercent = static_cast<int>(done * 100);
            }
        });
    };
    ScreenWork::run(
        me(), [job = updateJob_, report] { return DownLoadNewFiles(job, report); },
        [](RootController& self, bool downloaded) {
            if (downloaded)
                self.updateFinished();
            else
                self.updateFailed();
        });
}

// Static, so it works from its parameters alone. A list that can't be read, has no "item" array or
// yields no addresses is a failure, while a list without entries is a success with nothing to
// fetch. Files go to the temporary folder first, so a download that breaks off does not leave the
// resource folder half updated.
bool RootController::DownLoadNewFiles(const UpdateJob& job, const std::function<void(double)>& report) {
    const fs::path dir = job.resourcesDir;
    auto list = ns::PropertyList::dictionaryWithContentsOfFile(dir / job.listName);
    if (!list || !(*list)["item"].isArray()) return false;
    const auto urls = DownloadHandle::addressesOfList((*list)["item"].array());
    if (!urls) return false;
    if (urls->empty()) return true;
    const fs::path temp = dir / kTempFolder;
    DownloadHandle handle;
    if (!handle.downloadFileToRes(temp)) return false;
    return handle.downloadFilesToRes(*urls, temp, [&](size_t count) {
        // The share reaches 1 only once the whole update is done.
        report(std::min(static_cast<double>(count) / static_cast<double>(urls->size()),
                        std::nextafter(1.0, 0.0)));
    });
}

// Installs nothing itself: the refresh timer is still armed, and its next call finds 1, draws 100%
// and goes on to the move.
void RootController::updateFinished() {
    progressNum = 1;
    progressPercent = 100;
    if (activityIndicator) activityIndicator->stopAnimating();
}

void RootController::dismissUpdateSheet() {
    if (updateActionSheetController && updateActionSheetController->presentingViewController()) {
        updateActionSheetController->dismissViewController(true);
    }
    if (updateActionSheet && updateActionSheet->isVisible())
        updateActionSheet->dismissWithClickedButtonIndex(0, true);
}

// Reached from a failed download, with the refresh timer still armed, or from a failed move, when
// no timer is left; hence the null check. Stopping the timer matters because progressNum stays
// below 1 after a failed download and the refresh would re-arm itself forever. The app is not
// entered from here.
void RootController::updateFailed() {
    if (updateTimer_) updateTimer_->invalidate();
    updateTimer_.reset();
    if (activityIndicator) activityIndicator->stopAnimating();
    dismissUpdateSheet();
    if (usesAlertControllers()) {
        auto alert = ui::AlertController::create(kUpdateFailedMessage, "", ui::AlertControllerStyle::Alert);
        alert->addAction({kConfirm, ui::AlertActionStyle::Default, nullptr});
        presentViewController(alert, true);
    } else {
        CustomAlertView::create(kUpdateFailedMessage, "", {}, kConfirm)->show();
    }
}

void RootController::showUpdateProgress() {
    updateTimer_.reset();
    if (progressBar) progressBar->setProgress(progressNum);
    if (progressLabel) progressLabel->setText(std::to_string(progressPercent) + "%");
    // The exact comparison holds because updateFinished assigns 1 itself and the reported shares
    // are capped just below it.
    if (progressNum != 1.0) {
        std::weak_ptr<RootController> weak = me();
        updateTimer_ = ns::RunLoop::main().performAfterDelay(0.01, [weak] {
            if (auto self = weak.lock()) self->showUpdateProgress();
        });
        return;
    }
    // Reached once per update, since no new timer is armed on this path.
    dismissUpdateSheet();
    if (!moveToDestDir()) {
        updateFailed();
        return;
    }
    // The update time says every file is in place: it is saved only once they all moved.
    if (!upEndTime.empty()) {
        const auto& app = AppState::shared();
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // The key joins both values, so each pair keeps its own time: "5" and "abc" give
        // update_time_5_abc.
        defaults.setObject(ns::Value(upEndTime),
                           "update_time_" + app.clientUpDateTime + "_" + app.myCilentFlag);
        defaults.synchronize();
    }
    if (usesAlertControllers()) {
        auto alert = ui::AlertController::create(kUpdateDoneMessage, "", ui::AlertControllerStyle::Alert);
        std::weak_ptr<RootController> weak = me();
        alert->addAction({kConfirm, ui::AlertActionStyle::Default, [weak](const ui::AlertAction&) {
                              if (auto self = weak.lock()) self->mainEntrance();
                          }});
        presentViewController(alert, true);
    } else {
        // The screen's alert handler answers tag 2 by entering the app again.
        auto alert = CustomAlertView::create(
            kUpdateDoneMessage, "", std::dynamic_pointer_cast<ui::AlertViewDelegate>(me()), kConfirm);
        alert->setTag(2);
        alert->show();
    }
}

bool RootController::moveToDestDir() {
    const fs::path dir = AppState::shared().clientResourcesDir;
    return DownloadHandle().moveFilesToRes(dir / kTempFolder, dir);
}
