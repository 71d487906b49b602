/*
 * A share sheet that slides in over an optional blur, offers a grid of channels and hands the
 * share fields to the one tapped. create() builds it hidden, with its buttons shrunk, transparent
 * and kOffset too low; shareContentViewMoveUp() animates them into place and
 * shareContentViewMoveDown() takes them back and then hides the sheet. A channel's handler first
 * starts the move down, then turns to its SDK, the message composer or the pasteboard. The fields
 * are read at the tap, so they must be set before it. Only WeChat waits for a download before
 * sending.
 */
#include "Classes/ShareAndFunctions/ShareView.h"

#include <fstream>
#include <sstream>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/MessageResult.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/SDK/QQApiInterface.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/BarButtonItem.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Pasteboard.h"
#include "Platform/UIKit/ViewController.h"

namespace {

constexpr double kDuration = 0.25;
constexpr double kColumn = 92;
constexpr double kButtonSize = 47;
// A label's centre lies this far below its button's centre in the shown state.
constexpr double kLabelBelow = 38.65;

ui::AffineTransform shrunk() {
    return ui::AffineTransform::scale(0.1, 0.1);
}

// Shifts are relative to the present centre, so moves up and down have to alternate: two moves up
// in a row would leave the view a full offset too high.
void moveBy(ui::View& view, double dy) {
    view.setCenter({view.center().x, view.center().y + dy});
}

// Binary mode keeps the picture bytes unchanged; a file that cannot be opened yields an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "(null)" is what Foundation prints when a nil string is formatted, so an id stored that way
// counts as absent too.
bool missing(const std::string& id) {
    return id.empty() || id == "(null)";
}

}  // namespace

// Building is a second step because the button handlers take a weak pointer to the sheet, which
// can exist only once a shared_ptr owns it; the constructor is too early for that.
std::shared_ptr<ShareView> ShareView::create(ui::Rect frame) {
    auto view = std::make_shared<ShareView>(frame);
    view->build();
    return view;
}

ShareView::ShareView(ui::Rect frame) : ui::View(frame) {
    setHidden(true);
    setUserInteractionEnabled(true);
}

// Here x and y are the button's centre in the shown state; kOffset is added so that the move up
// ends there. For y = 77 the label ends at 77 + 38.65 = 115.65. The label comes back through the
// reference, which an empty title leaves untouched.
std::shared_ptr<ui::Button> ShareView::addChannel(double x, double y, const std::string& picture,
                                                  const std::string& title, std::shared_ptr<ui::Label>& label,
                                                  void (ShareView::*action)()) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame({0, 0, kButtonSize, kButtonSize});
    button->setCenter({x, y + kOffset});
    button->setBackgroundColor(ui::Color::clear());
    button->setImage(ui::Image::imageNamed(picture));
    button->setTransform(shrunk());
    button->setAlpha(0);
    // The sheet owns the button and the button its handler, so a strong pointer here would form a
    // cycle and keep the sheet alive for good.
    std::weak_ptr<ShareView> weak = me();
    button->addTarget(
        [weak, action](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::ControlEventTouchUpInside);
    shareContentView_->addSubview(button);
    if (!title.empty()) {
        label = ui::Label::create({0, 0, 60, 14});
        label->setCenter({x, y + kLabelBelow + kOffset + kLabelExtra});
        label->setFont(ui::Font::systemFont(12));
        label->setTextColor(ui::Color::whiteColor());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setBackgroundColor(ui::Color::clear());
        label->setText(title);
        label->setTransform(shrunk());
        label->setAlpha(0);
        shareContentView_->addSubview(label);
    }
    return button;
}

// The grid has three columns around the middle and rows 101 points apart; at a width of 320 the
// centres lie at x = 68, 160 and 252. The content area is pinned to the bottom edge.
void ShareView::build() {
    const double W = bounds().width(), H = bounds().height();
    shareContentView_ = ui::View::create({0, H - kShareContentHeight, W, kShareContentHeight});
    shareContentView_->setBackgroundColor(ui::Color::clear());
    shareContentView_->setUserInteractionEnabled(true);
    addSubview(shareContentView_);
    const double cx = W / 2;

    tipLabel_ = ui::Label::create({cx - 30, kOffset, 60, 15});
    tipLabel_->setFont(ui::Font::boldSystemFont(16));
    tipLabel_->setTextColor(ui::Color::whiteColor());
    tipLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipLabel_->setBackgroundColor(ui::Color::clear());
    tipLabel_->setText("分享到");
    shareContentView_->addSubview(tipLabel_);

    const auto& state = AppState::shared();
    // A channel without an app id gets its "_n" picture. The ids are read once, here, so an id
    // that arrives later does not change the pictures of a sheet already built.
    const bool weixin = !missing(state.weixinAppID), qzone = !missing(state.qzoneAppID),
               sina = !missing(state.sinaAppID);
    weixinBtn_ = addChannel(cx - kColumn, 77, weixin ? "share_weixin_f.png" : "share_weixin_f_n.png",
                            "微信好友", weixinLabel_, &ShareView::weixinBtn);
    friendsBtn_ = addChannel(cx, 77, weixin ? "share_weixin.png" : "share_weixin_n.png", "朋友圈",
                             friendsLabel_, &ShareView::friendsBtn);
    sinaBtn_ = addChannel(cx + kColumn, 77, sina ? "share_weibo.png" : "share_weibo_n.png", "新浪微博",
                          sinaLabel_, &ShareView::sinaBtn);
    qzoneBtn_ = addChannel(cx - kColumn, 178, qzone ? "share_qzone.png" : "share_qzone_n.png", "QQ空间",
                           qzoneLabel_, &ShareView::qzoneBtn);
    smsBtn_ = addChannel(cx, 178, "share_msg.png", "短信", smsLabel_, &ShareView::smsBtn);
    copyBtn_ = addChannel(cx + kColumn, 178, "share_link.png", "复制链接", copyLabel_, &ShareView::copyLink);
    std::shared_ptr<ui::Label> none;
    cancelBtn_ = addChannel(cx, 279, "share_close.png", "", none, &ShareView::cancelBtn);
}

// Showing and hiding

void ShareView::shareContentViewMoveUp() {
    const unsigned easeOut = ui::AnimationOptionCurveEaseOut;
    if (auto blur = blurView()) {
        blur->setHidden(false);
        blur->setAlpha(0);
        ui::View::animate(kDuration, 0, easeOut, [blur] { blur->setAlpha(1); });
    }
    // Siblings added to the parent after the sheet would otherwise cover it.
    if (auto parent = superview()) parent->bringSubviewToFront(me());
    setHidden(false);
    auto tip = tipLabel_;
    ui::View::animate(kDuration, 0.10, easeOut, [tip] {
        moveBy(*tip, -kOffset);
        tip->setAlpha(1);
    });
    commonAnimationsInButton(weixinBtn_, weixinLabel_, 0.12);
    commonAnimationsInButton(friendsBtn_, friendsLabel_, 0.14);
    commonAnimationsInButton(qzoneBtn_, qzoneLabel_, 0.16);
    commonAnimationsInButton(sinaBtn_, sinaLabel_, 0.18);
    commonAnimationsInButton(smsBtn_, smsLabel_, 0.20);
    commonAnimationsInButton(copyBtn_, copyLabel_, 0.22);
    commonAnimationsInButton(cancelBtn_, nullptr, 0.24);
}

// The block copies both pointers, since the parameters can be temporaries (the close button passes
// nullptr for its label) and must outlast this call.
void ShareView::commonAnimationsInButton(const std::shared_ptr<ui::Button>& button,
                                         const std::shared_ptr<ui::Label>& label, double delay) {
    ui::View::animate(kDuration, delay, ui::AnimationOptionCurveEaseOut, [button, label] {
        moveBy(*button, -kOffset);
        button->setAlpha(1);
        button->setTransform(ui::AffineTransform::identity());
        if (label) {
            // The label starts kLabelExtra lower and travels that much further in the same time,
            // so it closes up on its button while both grow.
            moveBy(*label, -(kOffset + kLabelExtra));
            label->setAlpha(1);
            label->setTransform(ui::AffineTransform::identity());
        }
    });
}

// Uses the distances of commonAnimationsInButton with the opposite sign, so the views return to
// where addChannel() put them and the next move up ends in the right place.
void ShareView::commonAnimationsOutButton(const std::shared_ptr<ui::Button>& button,
                                          const std::shared_ptr<ui::Label>& label, double delay) {
    ui::View::animate(kDuration, delay, ui::AnimationOptionCurveEaseOut, [button, label] {
        moveBy(*button, kOffset);
        button->setAlpha(0);
        button->setTransform(shrunk());
        if (label) {
            moveBy(*label, kOffset + kLabelExtra);
            label->setAlpha(0);
            label->setTransform(shrunk());
        }
    });
}

// Runs the stagger backwards, close button first and blur last. The blur's step starts at 0.16 s
// and ends at 0.41 s, after the tip's at 0.39 s, which is why hiding the sheet hangs on its
// completion.
void ShareView::shareContentViewMoveDown() {
    const unsigned easeOut = ui::AnimationOptionCurveEaseOut;
    commonAnimationsOutButton(cancelBtn_, nullptr, 0);
    commonAnimationsOutButton(copyBtn_, copyLabel_, 0.02);
    commonAnimationsOutButton(smsBtn_, smsLabel_, 0.04);
    commonAnimationsOutButton(sinaBtn_, sinaLabel_, 0.06);
    commonAnimationsOutButton(qzoneBtn_, qzoneLabel_, 0.08);
    commonAnimationsOutButton(friendsBtn_, friendsLabel_, 0.10);
    commonAnimationsOutButton(weixinBtn_, weixinLabel_, 0.12);
    auto tip = tipLabel_;
    ui::View::animate(kDuration, 0.14, easeOut, [tip] {
        moveBy(*tip, kOffset);
        tip->setAlpha(0);
    });
    std::weak_ptr<ShareView> weak = me();
    auto blur = blurView();
    // Started even without a blur, because the completion is what hides the sheet. The weak
    // pointer covers a sheet released while the animation runs.
    ui::View::animate(
        kDuration, 0.16, easeOut,
        [blur] {
            if (blur) blur->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->viewHidden();
        });
}

void ShareView::viewHidden() {
    setHidden(true);
    if (auto blur = blurView()) blur->setHidden(true);
}

// Unlike the channels, which close the sheet silently, this posts kSheetCancelled. The post goes
// out while the sheet is still sliding away, with the sheet's ui::View address as the sender.
void ShareView::cancelBtn() {
    shareContentViewMoveDown();
    ns::NotificationCenter::defaultCenter().post(screens::share::kSheetCancelled,
                                                 static_cast<const ui::View*>(this));
}

// Channels

void ShareView::weixinBtn() {
    shareContentViewMoveDown();
    sendToWeChat(WXSceneSession);
}

void ShareView::friendsBtn() {
    shareContentViewMoveDown();
    sendToWeChat(WXSceneTimeline);
}

// The result is empty when the bundle has no Icon.png.
std::string ShareView::applicationIconBytes() {
    auto path = ns::Bundle::mainBundle().pathForResource("Icon", "png");
    return path ? readFile(*path) : std::string();
}

// Blocks until the answer or the timeout, so it belongs on a worker thread. A failed request or a
// status other than 200 gives empty bytes, meaning no thumbnail; a picture above
// kMaxThumbnailBytes is replaced by the app icon, while one of exactly that size is kept.
std::string ShareView::thumbnailBytes(const std::string& imageUrl) {
    if (imageUrl.empty() || imageUrl == "(null)") return {};
    net::HttpRequest request;
    request.url = imageUrl;
    request.timeout = kThumbnailTimeout;
    const net::HttpResult result = net::HttpClient::send(request);
    if (!result.completed() || result.response->status != 200) return {};
    if (result.response->body.size() > kMaxThumbnailBytes) return applicationIconBytes();
    return result.response->body;
}

// Serves both WeChat scenes, a chat and the timeline, which differ only in req.scene. shareType
// records the channel chosen: 0 here, 1 for QZone, 2 for Weibo.
void ShareView::sendToWeChat(int scene) {
    AppState::shared().shareType = 0;
    SendMessageToWXReq req;
    req.bText = false;
    req.scene = scene;
    req.message.title = shareTitle_;
    req.message.description = shareDesription_;
    req.message.mediaObject.webpageUrl = shareUrl_;
    req.message.mediaTagName = "WECHAT_TAG_JUMP_SHOWRANK";
    // The thumbnail comes from the network: fetched on a worker, the request handed over after it.
    const std::string imageUrl = shareImageUrl_;
    // The worker gets copies of the request and the address and no pointer to the sheet, so the
    // sheet may change or be released meanwhile. The lambda is mutable so that the request can be
    // moved on to the main loop, where the decoding test and the SDK call run.
    ns::RunLoop::main().detach([req, imageUrl]() mutable {
        std::string thumbnail = thumbnailBytes(imageUrl);
        ns::RunLoop::main().post([req = std::move(req), thumbnail = std::move(thumbnail)]() mutable {
            // A picture that cannot be decoded is no thumbnail.
            if (!thumbnail.empty() && ui::Image::imageWithData(thumbnail))
                req.message.thumbData = std::move(thumbnail);
            WXApi::sendReq(req);
        });
    });
}

void ShareView::sinaBtn() {
    shareContentViewMoveDown();
    auto& state = AppState::shared();
    state.shareType = 2;
    WBSendMessageToWeiboRequest request;
    request.authRequest.redirectURI = ServiceSettings::current().weiboRedirectUrl;
    request.authRequest.scope = "all";
    request.message.text = shareTitle_;
    request.message.mediaObject.objectID = shareMsgID_;
    request.message.mediaObject.title = shareTitle_;
    request.message.mediaObject.description = shareDesription_;
    // The icon comes from the bundle, not the network, so this request is built and sent at once,
    // without a worker.
    request.message.mediaObject.thumbnailData = applicationIconBytes();
    request.message.mediaObject.webpageUrl = shareUrl_;
    request.accessToken = state.wbtoken;
    WeiboSDK::sendRequest(request);
}

void ShareView::qzoneBtn() {
    shareContentViewMoveDown();
    AppState::shared().shareType = 1;
    QQApiNewsObject news;
    news.url = shareUrl_;
    news.title = shareTitle_;
    news.description = shareDesription_;
    // QZone gets the picture's address rather than its bytes, so nothing is downloaded here. The
    // send call returns a code, which handleSendResult() turns into a toast.
    news.previewImageURL = shareImageUrl_;
    news.cflag = 1;
    handleSendResult(QQApiInterface::SendReqToQZone(news));
}

// The three codes for a bad message share one text. A code without a case gives nullptr, and
// handleSendResult() then shows nothing.
const char* ShareView::sendResultText(int code) {
    switch (code) {
        case EQQAPISENDSUCESS:
            return "分享成功！";
        case EQQAPIQQNOTINSTALLED:
            return "未安装手Q！";
        case EQQAPIQQNOTSUPPORTAPI:
            return "API接口不支持！";
        case EQQAPIMESSAGETYPEINVALID:
        case EQQAPIMESSAGECONTENTNULL:
        case EQQAPIMESSAGECONTENTINVALID:
            return "分享参数错误！";
        case EQQAPIAPPNOTREGISTED:
            return "APP未注册！";
        case EQQAPISENDFAILD:
            return "分享失败！";
        default:
            return nullptr;
    }
}

void ShareView::handleSendResult(int code) {
    if (const char* text = sendResultText(code)) iToast::showText(text, iToast::Center, 1000);
}

// The number is left empty, so the user picks the recipients in the composer. The body is
// shareText_, whereas the other channels work with the title, description and link.
void ShareView::smsBtn() {
    shareContentViewMoveDown();
    sendSMS(shareText_, "", "");
}

// Ends with an alert when the composer is unavailable or the device cannot send texts. phoneNo may
// hold several numbers separated by commas; the last argument is ignored.
void ShareView::sendSMS(const std::string& body, const std::string& phoneNo, const std::string&) {
    if (!ui::MessageComposeViewController::isAvailable()) {
        ui::AlertView::create("iOS版本过低,iOS4.0以上才支持发送短信", "", {}, "关 闭")->show();
        return;
    }
    if (!ui::MessageComposeViewController::canSendText()) {
        ui::AlertView::create("设备没有短信功能！", "", {}, "关 闭")->show();
        return;
    }
    // Without a screen to present on, the call ends here with no alert.
    auto presenter = viewController();
    if (!presenter) return;
    auto composer = ui::MessageComposeViewController::create();
    composer->setBody(body);
    std::vector<std::string> recipients;
    // Splits at commas: "10,20" gives "10" from start 0 and "20" from start 3. Because start may
    // equal the size, a trailing comma adds an empty last entry; an empty phoneNo skips the loop
    // and leaves no recipients.
    for (size_t start = 0; !phoneNo.empty() && start <= phoneNo.size();) {
        const size_t comma = phoneNo.find(',', start);
        recipients.push_back(
            phoneNo.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    composer->setRecipients(std::move(recipients));
    composer->setMessageComposeDelegate(
        std::static_pointer_cast<ui::MessageComposeViewControllerDelegate>(me()));
    presenter->presentViewController(composer, true);
    if (auto top = composer->topViewController()) {
        top->setTitle("新短信");
        if (auto& cancel = top->navigationItem().rightBarButtonItem) cancel->title = "取 消";
    }
}

// The system composer does not close by itself, so it is dismissed here whatever the result; when
// alertFor() gives nothing, it closes without a message.
void ShareView::messageComposeViewController(ui::MessageComposeViewController& composer,
                                             ui::MessageComposeResult result) {
    const auto alert = MessageResult::alertFor(result);
    // The alert comes once the composer has gone: over the composer it would leave with it unseen.
    composer.dismissViewController(true, [alert] {
        if (alert) ui::AlertView::create(alert->title, "", {}, alert->button)->show();
    });
}

// Puts only the link on the general pasteboard, without title or text, replacing what the user had
// copied before.
void ShareView::copyLink() {
    shareContentViewMoveDown();
    ui::Pasteboard::general().setString(shareUrl_);
    iToast::showText("复制链接成功！", iToast::Center, 1000);
}
