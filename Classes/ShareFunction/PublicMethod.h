#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Color.h"
#include "Platform/UIKit/Font.h"
#include "Platform/UIKit/Geometry.h"

namespace ui {
class Button;
class Image;
class TableView;
class View;
class ViewController;
}  // namespace ui

// Class operations shared by the member, product, shop and forum screens. No state of its own: it
// reads the client resource directory, the member session mirror and the waiting view from the
// application delegate.
class PublicMethod {
public:
    // Pictures of one colour, scale 1: 1 x 1 point, or of the given size.
    static std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color);
    static std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color, ui::Size size);
    // The picture's shape (its opacity) in the colour, at the screen's scale.
    static std::shared_ptr<ui::Image> filledImageFrom(const ui::Image& image, const ui::Color& color);
    // The picture redrawn into the size, scale 1 (the aspect ratio is not kept).
    static std::shared_ptr<ui::Image> imageWithImage(const ui::Image& image, ui::Size size);

    // Size of the text in the font within the width, wrapped at any character, height unlimited.
    static ui::Size getContentSize(double width, std::string_view text, const ui::Font& font);

    // A grey, bold title of 200 x 200 points, placed a third of the view's height above its centre,
    // added to the view and returned (the caller shows or hides it later).
    static std::shared_ptr<ui::Button> addNoResultView(const std::shared_ptr<ui::View>& view,
                                                       const std::string& title);

    // "刚刚", "%zd分钟前", "%zd小时前", "%zd天前" or "%zd年前" by the whole minutes from date to
    // now; the empty text for a date a minute or more in the future.
    static std::string getShowTime(ns::Date date);

    // The array kept as a property list in the named file of the client resource directory;
    // nothing when there is no such file or it holds no array.
    static std::optional<ns::Array> readClientDocumentsFile(const std::string& fileName);
    // Writes it atomically; a failure is ignored.
    static void writeClientDocumentsFile(const ns::Array& array, const std::string& fileName);

    // A telephone number: digits only, "1" and 10 or 11 of them, or "0" and 10 to 20.
    static bool validateTelephone(std::string_view text);
    // An e-mail address whose final part has two or more letters.
    static bool validateEmail(std::string_view text);

    // Input check types of checkInputText.
    enum CheckType { CheckPhone = 0, CheckPassword = 1, CheckVerificationCode = 2, CheckNickname = 3 };
    // The message shown when a text fails the check of its type ("" for an unknown type, which
    // nothing passes); nothing when it passes. A phone number is exactly 11 digits.
    static std::optional<std::string> inputCheckFailure(const std::optional<std::string_view>& text,
                                                        int checkType);
    // True when the text passes; otherwise its failure message shows as a centred toast of 1000 ms.
    static bool checkInputText(const std::optional<std::string_view>& text, int checkType);

    // Reachability flags of a host name (1 transient connection, 2 reachable, 4 connection
    // required); nothing when they cannot be read.
    using ReachabilityFlagsSource = std::function<std::optional<uint32_t>(const std::string& host)>;
    static void setReachabilityFlagsSource(ReachabilityFlagsSource source);
    static constexpr const char* kProbeHost = "www.baidu.com";
    // True when the probe host is reachable without a connection still to be made, or over a
    // transient connection; otherwise "网络不可用" shows as a failure toast of 1500 ms.
    static bool isNetworkEnabled();

    // The square toast with the success icon (result 0) or the failure icon (any other result),
    // shown for the milliseconds truncated to a whole number. Toasts asked for on another thread
    // are shown on the main thread.
    static void popToastView(int32_t result, const std::string& message, double milliseconds);

    // The one waiting view, kept in the application delegate while it shows; once hidden it is let
    // go and the next show makes a new one.
    static void waitingViewShow();
    static void waitingViewHidden();

    // The table's footer becomes a 40-point strip with a spinner and "正在加载...", on the ground given
    // (the light grey f5f7fa unless said).
    static void setupTableFooterView(const std::shared_ptr<ui::TableView>& tableView,
                                     const std::optional<ui::Color>& ground = std::nullopt);

    // The colour of a hex text with the alpha, by the system's one colour rule.
    static ui::Color getColor(std::string_view text, double alpha);

    // Total size in megabytes of the files in the folder and its sub-folders; 0 for a missing folder.
    static float fileSizeForDir(const std::string& path);

    // Stores the member session record built from a sign-in or registration reply and mirrors it
    // in the application delegate. A reply without a member id signs nobody in: nothing is stored
    // and the answer is false.
    static bool saveUserLoginInfo(const ns::Value& reply);
    // True when a member is signed in. Otherwise, when a presenting screen is given, the member
    // sign-in screen (the SMS one when the app has SMS sign-in) is presented from it, modally and
    // animated, as the root of a navigation controller with a hidden bar; the answer is false.
    // Under SMS sign-in only a verified phone (phoneState 2) counts as signed in.
    static bool checkUserLogin(const std::shared_ptr<ui::ViewController>& presenting);
    static bool checkUserLogin() { return checkUserLogin(nullptr); }
};
