#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Config/BottomTabbarInfo.h"
#include "Classes/Config/ClientBaseProperty.h"
#include "Classes/Config/LumoraPageInfo.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Map/LocationManager.h"
#include "Platform/UIKit/ActionSheetDelegate.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/MessageComposeViewController.h"

namespace ns {
class Timer;
}
namespace ui {
class ActionSheet;
class ActivityIndicatorView;
class AlertController;
class AlertView;
class ProgressView;
class GestureRecognizer;
class ImageView;
class Label;
class TabBarController;
}  // namespace ui

class MainController;
class MapPinView;

// The controller of one open built app: it fixes the app's client resource directory, copies the
// packaged app there on its first start, reads the app's base file and opens the start page. It is
// also the app's page navigator and offers the colour and input helpers that screens call.
class RootController : public IOS7ViewController,
                       public ui::AlertViewDelegate,
                       public ui::ActionSheetDelegate,
                       public ui::MessageComposeViewControllerDelegate,
                       public mk::LocationManagerDelegate {
public:
    // The seven tables of data.sqlite3, created in this order.
    static const std::vector<std::string>& tableStatements();
    // The messages of an app that cannot be opened.
    static constexpr const char* kBadAppIdMessage = "应用编号无效，无法打开";
    static constexpr const char* kCannotOpenMessage = "应用文件读取失败，无法打开";

    RootController();
    void viewDidLoad() override;

    // Starting the app.
    void swipeGesture(ui::GestureRecognizer* recognizer);
    void loadClientDetailView(const std::string& appId);
    // A step's text ("37%") handed from a worker to the screen.
    using Report = std::function<void(const std::string&)>;
    // Worker: the first start's copy of the packaged files into the app's directory and its tables;
    // false when any of it failed.
    static bool copyClientResources(const std::string& dir, const Report& report);
    // Copies each path flat into dir, reporting progress; false when any item failed.
    static bool copyItem(const std::vector<std::string>& paths, const std::string& dir, const Report& report);
    void chageLoadLabel(const std::string& text);
    void addLoadingView();
    // copied: whether the copy and every table succeeded (only then is the init flag saved).
    void backMainView(bool copied);
    void mainEntrance();
    static bool addSkipBackupAttributeToItemAtURL(const std::string& path);
    void findSecondPageId();

    // Navigation.
    void loadMainView(const std::string& pageId, const std::string& pageType,
                      const std::shared_ptr<ui::ViewController>& current);
    std::shared_ptr<ui::TabBarController> generateTabbarViewController(
        const std::shared_ptr<MainController>& page, const std::shared_ptr<LumoraPageInfo>& pageInfo,
        const std::shared_ptr<BottomTabbarInfo>& bottomInfo);
    static ui::Color getColor(std::string_view text, double alpha);
    static bool validateEmail(std::string_view text);
    static bool validateTelephone(std::string_view text);
    static double changeStrToFloat(std::string_view text);
    static double changeToIntByStr(std::string_view text, int index);
    static double calculateLabelHeight(std::string_view text, double width, double fontSize);
    void setAnimation(int code);
    void setAnimation(int code, const std::shared_ptr<ui::ViewController>& current);

    // Background checks (worker threads, but clearUserInfoDict and createCheckThread: main thread).
    // They touch only app-wide state, so no worker holds the controller.
    static void checkAppStateWS();
    void createCheckThread();
    static void checkThread();
    static void checkUpdateFlag();
    static void commitLocation();
    static void clearUserInfoDict();

    std::shared_ptr<ClientBaseProperty> clientBaseProperty;
    std::string cilentName;
    std::string clientBgType;
    std::string clientBgColor;
    std::string clientBgPic;
    std::string fullScreenFlag;
    std::string firstPageId;
    std::string firstPageXml;
    std::optional<std::string> secondPageId;  // the main page, once the start page's splash has run
    std::string isFirstPage;
    bool helpAnimated = false;
    double winWidth = 0;
    double winHeight = 0;

    // The loading screen of the first start.
    std::shared_ptr<ui::View> lodeView;
    std::shared_ptr<ui::ImageView> lodeImageView;
    std::shared_ptr<ui::ActivityIndicatorView> lodeActView;
    std::shared_ptr<ui::View> funView;
    std::shared_ptr<ui::Label> lodeLabel;

    // The in-app update of the open app (RootControllerUpdate.cpp): the files of the app file
    // list are downloaded into Temp, moved into the app's directory, and the app is entered
    // again. A failed download, a bad entry of the list or a failed move ends it with the
    // failure alert and stops the progress refresh.
    static constexpr const char* kUpdateTitle = "       更新数据中，请稍后......\n\n\n\n";
    static constexpr const char* kUpdateFailedMessage = "更新数据失败,请检查配置！";
    static constexpr const char* kUpdateDoneMessage = "内容更新成功！";
    void updateProgress();
    void createUpdateThread();
    void updateThread();
    void showUpdateProgress();
    // The update in progress: what the worker takes on the main thread.
    struct UpdateJob {
        std::string resourcesDir;
        std::string listName;
    };
    // Worker thread: each file's share of the whole goes to report; false when the list is missing
    // or bad or a download failed.
    static bool DownLoadNewFiles(const UpdateJob& job, const std::function<void(double)>& report);
    bool moveToDestDir();
    // The app file list's name in the client resource directory.
    static std::string updateListName(const std::string& unqueSN);
    double progressNum = 0;
    int progressPercent = 0;
    std::shared_ptr<ui::ProgressView> progressBar;
    std::shared_ptr<ui::Label> progressLabel;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator;
    std::shared_ptr<ui::ActionSheet> updateActionSheet;
    std::shared_ptr<ui::AlertController> updateActionSheetController;
    // The update time of the new files, saved when the update succeeds; the caller sets it.
    std::string upEndTime;
    const std::shared_ptr<ns::Timer>& updateProgressTimer() const { return updateTimer_; }

private:
    std::shared_ptr<RootController> me() {
        return std::static_pointer_cast<RootController>(shared_from_this());
    }
    static void showToast(const std::string& message);
    // A page (or, from this controller, the app's start) that cannot be drawn: the message, and the
    // person stays on the page he came from; an app that cannot start is left for the app list.
    void cannotOpen(const std::shared_ptr<ui::ViewController>& current);
    // Whether the next push is animated (the app's first page is not).
    bool animatesPush() const { return isFirstPage != "1" && !helpAnimated; }
    std::string appId_;  // the app whose directory is set

    // Function pages (RootControllerFunctions.cpp): "fun_<id>.json" names an action or a screen
    // by its function page code.
public:
    void loadFunView(const std::string& funId, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageSms(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void sendSMS(const std::string& body, const std::string& phoneNo,
                 const std::shared_ptr<ui::ViewController>& current);
    void messageComposeViewController(ui::MessageComposeViewController& composer,
                                      ui::MessageComposeResult result) override;
    void showFunPageTel(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) override;
    void callOut(const std::string& number);
    void showFunPageGoMap(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoVideo(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoTieba(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcMemberInfo(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductShopCart(const ns::Value& page,
                                        const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductOrder(const ns::Value& page,
                                     const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductFavor(const ns::Value& page,
                                     const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductHistory(const ns::Value& page,
                                       const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductAddress(const ns::Value& page,
                                       const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcProductComment(const ns::Value& page,
                                       const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcInfoReply(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    void showFunPageGoMcInfoFavor(const ns::Value& page, const std::shared_ptr<ui::ViewController>& current);
    // Sets the app's member-centre bar colour from the page file of the function page when the
    // app has none.
    void initMcNavBgColor(const ns::Value& page);
    void showFunPageGoAppStore(const std::string& pageId, const std::string& templeteId);
    void goAppStore(const std::string& first, const std::string& second);
    // Directions from the device's place to the pin.
    void goGoogleMap(const std::shared_ptr<MapPinView>& pin);
    void getCurPosition();
    void didUpdateToLocation(mk::LocationManager& manager, const mk::Location& newLocation,
                             const std::optional<mk::Location>& oldLocation) override;
    void didFailWithError(mk::LocationManager& manager, const ui::Error& error) override;
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;
    void showAlertView(const std::shared_ptr<ui::AlertView>& alert);
    void showAlertController(const std::shared_ptr<ui::AlertController>& controller);

    // The web maps service of the directions on systems before version 6.
    static constexpr const char* kWebMapsBase = "http://maps.google.com";

    std::string alertMsg;    // the body of the last SMS
    std::string callNumber;  // the number of the last call page
    std::shared_ptr<MapPinView> navLocation;
    std::shared_ptr<mk::LocationManager> locationManager;
    bool located = false;  // the first fix has been sent to the service

private:
    // Pushes a module's screen on the root stack (nothing when the module has none installed).
    void pushScreen(const std::shared_ptr<ui::ViewController>& screen);
    void goMcMemberInfo();
    void goMcProductShopCart();
    void goMcProductOrder();
    void goMcProductFavor();
    void goMcProductHistory();
    void goMcProductAddress();
    void goMcProductComment();
    void goMcMcInfoReply();
    void goMcInfoFavor();
    // Presents an alert controller of one cancel-style button from version 8, else shows an
    // alert view on the main thread.
    void showSimpleAlert(const std::string& title, const std::string& message, const std::string& button);
    void dismissUpdateSheet();
    void updateFailed();
    void updateFinished();
    // The update in progress: its refresh timer, and what the worker took on the main thread.
    std::shared_ptr<ns::Timer> updateTimer_;
    UpdateJob updateJob_;
};
