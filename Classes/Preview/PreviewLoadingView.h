#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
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

    void createCheckThread();
    // Worker: the update check.
    void checkUpdateFlag();
    // On a thread of its own: the download of the listed files.
    void DownLoadNewFilesThread();
    void DownLoadNewFiles();
    void loadingPercent(double percent);
    // Moves the downloaded files into the client resource directory; false when one could not be
    // moved (those that were moved stay moved).
    bool moveToDestDir();
    void loadAppClient();
    void pushAppClient();
    void showAlertView(const std::shared_ptr<ui::AlertView>& alert);
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    void swipeGesture();

    const std::string& upEndTime() const { return upEndTime_; }
    double progressNum() const { return progressNum_; }
    const std::shared_ptr<ui::ImageView>& loadingOnView() const { return progress_.onView(); }
    const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }

private:
    std::shared_ptr<PreviewLoadingView> self();
    void buildLayout();
    // Dialog 1 or 3 after a failed file, by whether a complete download exists.
    void fileFailed(const std::string& appId);
    void showDialog(Dialog tag, const std::string& title);

    ns::Value appDict_;
    std::string upEndTime_;
    std::shared_ptr<ui::ImageView> icon_;
    std::atomic<double> progressNum_{0};
    LoadingProgress progress_;
    // What the worker threads need of the app-wide state, taken on the main thread.
    std::string appId_;
    std::filesystem::path resourcesDir_;
    std::string packagedUpdateTime_;
};
