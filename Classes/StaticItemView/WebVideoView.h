#pragma once

#include <memory>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/WebView.h"

class MainController;

// The full screen "视频播放" that plays a video of a web address in a web view. While the movie
// plays full screen the application may rotate; when it leaves full screen it returns to
// portrait. Only the movie player's own full-screen events switch rotation.
class WebVideoView : public IOS7ViewController, public ui::WebViewDelegate {
public:
    // The full-screen events of the web page's movie player.
    static constexpr const char* kWebMovieDidEnterFullscreen =
        "UIMoviePlayerControllerDidEnterFullscreenNotification";
    static constexpr const char* kWebMovieWillExitFullscreen =
        "UIMoviePlayerControllerWillExitFullscreenNotification";

    // initWithURL:mainCtr:
    static std::shared_ptr<WebVideoView> create(std::string url, std::weak_ptr<MainController> page);
    WebVideoView(std::string url, std::weak_ptr<MainController> page);
    ~WebVideoView() override;

    void viewDidLoad() override;
    void backBtn();
    void videoStarted(const ns::Notification& notification);
    void videoFinished(const ns::Notification& notification);

    const std::string& videoURL() const { return videoURL_; }
    const std::shared_ptr<ui::WebView>& videoView() const { return videoView_; }
    std::shared_ptr<MainController> mainController() const { return mainController_.lock(); }

private:
    std::string videoURL_;
    std::weak_ptr<MainController> mainController_;
    std::shared_ptr<ui::WebView> videoView_;
};
