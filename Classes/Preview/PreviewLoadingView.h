#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Preview/LoadingProgress.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"

// Brings a built app's files on the phone up to date (software.ws app lists what changed since the
// last complete download; the files come into Temp and are then moved into the client resource
// directory) and hands the app to the shell.
class PreviewLoadingView : public IOS7ViewController, public ui::AlertViewDelegate {
public:
    // Dialog tags.
    enum Dialog { FileFailedFirstTime = 1, CheckFailed = 2, FileFailedWithCopy = 3 };
    static constexpr double kTrackWidth = LoadingProgress::kTrackWidth;

    const ns::Value& appDict() const { return appDict_; }
    void setAppDict(ns::Value dict) { appDict_ = std::move(dict); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Takes what the update needs of the app-wide state and starts the check.
    void createCheckThread();
    // Starts the update check on a worker.
    void checkUpdateFlag();
    // Starts the download of the listed files on a thread of its own.
    void DownLoadNewFilesThread();
    void loadingPercent(double percent);
    // Moves the downloaded files into the client resource directory; false when one could not be
    // moved (those that were moved stay moved).
    static bool moveToDestDir(const std::filesystem::path& resourcesDir);
    void loadAppClient();
    void pushAppClient();
    void showAlertView(const std::shared_ptr<ui::AlertView>& alert);
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    void swipeGesture();

    const std::string& upEndTime() const { return upEndTime_; }
    double progressNum() const { return *progressNum_; }
    const std::shared_ptr<ui::ImageView>& loadingOnView() const { return progress_.onView(); }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }

private:
    // What the update needs of the app-wide state, taken on the main thread.
    struct AppFiles {
        std::string appId;
        std::filesystem::path resourcesDir;
        std::string packagedUpdateTime;
    };
    // What the update check found, with the reply's update time.
    struct Check {
        enum Outcome { NoReply, Refused, NothingNew, ListNotWritten, FilesListed } outcome;
        std::string updateTime;
    };

    std::shared_ptr<PreviewLoadingView> self();
    // Worker: software.ws app for the files changed since the stored update time (the packaged one
    // when none is stored); their list is written into the app's folder.
    static Check check(const AppFiles& app, const std::optional<std::string>& stored);
    // The check's result, with whether a complete download was stored when it started.
    void checked(const Check& found, bool stored);
    // Worker: downloads the listed files into Temp, moves them into place and stores the update
    // time; each file's share of the bar goes to report (the last one flagged).
    static bool DownLoadNewFiles(const AppFiles& app, const std::string& updateTime,
                                 std::atomic<double>& progressNum,
                                 const std::function<void(double, bool)>& report);
    void buildLayout();
    // Dialog 1 or 3 after a failed file, by whether a complete download exists.
    void fileFailed(const std::string& appId);
    void showDialog(Dialog tag, const std::string& title);

    ns::Value appDict_;
    std::string upEndTime_;
    std::shared_ptr<ui::ImageView> icon_;
    // Written by the download as each file arrives; shared so the download never holds the screen.
    std::shared_ptr<std::atomic<double>> progressNum_ = std::make_shared<std::atomic<double>>(0);
    LoadingProgress progress_;
    AppFiles app_;
};
