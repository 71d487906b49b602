// The share sheet: its channels' hand-overs to the share services, the SMS composer and the
// pasteboard, their toasts, the grey pictures of channels without an id, and the staggered
// animations that show and hide it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/SDK/QQApiInterface.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/MessageComposeViewController.h"
#include "Platform/UIKit/Pasteboard.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Drives the share sheet through its buttons and methods under a clock the tests move themselves,
// then reads what the share services, the composer, the alerts and the pasteboard recorded.
// makeSheet fills a sheet over the page, showAndSettle brings it in, and a tap or a direct call
// starts a share. settle then waits for work such as the thumbnail fetch, while advance runs
// animations and toasts. The application ids and the service records are shared by the whole
// process, so SetUp empties the records and the tests that depend on ids set them before making a
// sheet.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ShareViewTest : public ShareTestBase {
protected:
    void SetUp() override {
        ShareTestBase::SetUp();
        // The records outlive a test, and the exact counts checked below, such as two WeChat
        // requests, hold only if each test starts from empty ones.
        WXApi::clearSentRequests();
        WeiboSDK::clearSentRequests();
        QQApiInterface::clearSentNews();
        QQApiInterface::setQQInstalled(true);
        // The Qzone test expects the answer for an unregistered app, so no TencentOAuth created by
        // an earlier test may remain.
        TencentOAuth::creations().clear();
        ui::Pasteboard::general().clear();
        ui::MessageComposeViewController::setAvailable(true);
        ui::MessageComposeViewController::setCanSendText(true);
    }
    void TearDown() override {
        // The switch is shared by the process, so it is put back for whatever runs next.
        QQApiInterface::setQQInstalled(true);
        ShareTestBase::TearDown();
    }

    // A sheet over the page's whole view, filled as a detail screen fills it.
    std::shared_ptr<ShareView> makeSheet(bool withBackdrop = true) {
        const ui::Rect area = page->view()->bounds();
        // The backdrop is added before the sheet and so lies beneath it. Without one, the blur
        // member is left as it was and may still hold an earlier sheet's backdrop.
        if (withBackdrop) {
            blur = ui::BlurView::create(area);
            blur->setHidden(true);
            page->view()->addSubview(blur);
        }
        auto sheet = ShareView::create(area);
        // The SMS composer is presented from this controller, which is why the tests look for it
        // on page.
        sheet->setViewController(page);
        if (withBackdrop) sheet->setBlurView(blur);
        // Text, title, description, address and id all differ, so a service that receives the
        // wrong field is noticed. No picture address is set, which leaves the WeChat share without
        // a thumbnail.
        sheet->setShareText("短信正文 http://s.test/1");
        sheet->setShareTitle("好应用");
        sheet->setShareDesription("-来自《茶馆》");
        sheet->setShareUrl("http://s.test/1");
        sheet->setShareMsgID("88");
        page->view()->addSubview(sheet);
        return sheet;
    }
    void showAndSettle(ShareView& sheet) {
        sheet.shareContentViewMoveUp();
        // The last piece starts at 0.24 s and runs for 0.25 s, so the sheet is at rest after 0.49
        // s, well within this second.
        advance(1);
    }
    std::filesystem::path served(const std::string& name, const std::string& bytes) {
        const auto path = server.filesDir() / name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its address is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Set only by makeSheet with a backdrop. A test that builds several sheets must remove and
    // reset it itself.
    std::shared_ptr<ui::BlurView> blur;
};

TEST_F(ShareViewTest, EachChannelHandsTheShareToItsServiceAndHidesTheSheet) {
    auto& state = AppState::shared();
    state.weixinAppID = "wxa1b2c3";
    state.sinaAppID = "2045436852";
    state.qzoneAppID = "100424468";
    state.wbtoken = "TOKEN-1";
    // The object is dropped at once, but its creation leaves the id registered, which the
    // successful Qzone share below needs.
    TencentOAuth("100424468", {});
    const std::string icon = ShareView::applicationIconBytes();
    ASSERT_FALSE(icon.empty());
    // The icon takes the place of a thumbnail that is too large, so it must itself keep within the
    // bound.
    ASSERT_LE(icon.size(), ShareView::kMaxThumbnailBytes);

    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::Button>(ShareView&)> button;
        int shareType;      // -1: unchanged
        const char* toast;  // nullptr: none
    } cases[] = {
        {"微信好友", [](ShareView& s) { return s.weixinButton(); }, 0, nullptr},
        {"朋友圈", [](ShareView& s) { return s.friendsButton(); }, 0, nullptr},
        {"新浪微博", [](ShareView& s) { return s.sinaButton(); }, 2, nullptr},
        {"QQ空间", [](ShareView& s) { return s.qzoneButton(); }, 1, "分享成功！"},
        {"短信", [](ShareView& s) { return s.smsButton(); }, -1, nullptr},
        {"复制链接", [](ShareView& s) { return s.copyButton(); }, -1, "复制链接成功！"},
        {"cancel", [](ShareView& s) { return s.cancelButton(); }, -1, nullptr},
    };
    auto sheet = makeSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 9 is a value that no channel writes, so a channel marked -1 must leave exactly 9 behind
        // and a stale value from the previous case cannot pass.
        state.shareType = 9;
        showAndSettle(*sheet);
        ASSERT_FALSE(sheet->isHidden());
        // The tap goes through the window to the button's place on screen, so the sheet must be
        // fully shown first.
        ASSERT_TRUE(ui::EventInjector(window).tapView(c.button(*sheet)));
        settle();
        EXPECT_EQ(state.shareType, c.shareType < 0 ? 9 : c.shareType);
        // Checked before the clock moves on, because a toast lasts only about a second.
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
        }
        advance(1.5);
        EXPECT_TRUE(sheet->isHidden()) << "every channel slides the sheet away";
        EXPECT_TRUE(blur->isHidden());
        // Only the SMS case leaves a composer open. It is closed here so that the next case can
        // tap the sheet again.
        if (auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(
                page->presentedViewController())) {
            composer->finish(ui::MessageComposeResult::Cancelled);
            advance(1);
        }
    }

    const auto wechat = WXApi::sentRequests();
    ASSERT_EQ(wechat.size(), 2u);
    // The requests arrive in the order of the table, so the scene number is also the index: 0 is a
    // chat with friends, 1 is Moments.
    for (int scene : {0, 1}) {
        const auto& req = wechat[scene];
        EXPECT_EQ(req.scene, scene);
        EXPECT_FALSE(req.bText);
        EXPECT_EQ(req.message.title, "好应用");
        EXPECT_EQ(req.message.description, "-来自《茶馆》");
        EXPECT_EQ(req.message.mediaObject.webpageUrl, "http://s.test/1");
        EXPECT_EQ(req.message.mediaTagName, "WECHAT_TAG_JUMP_SHOWRANK");
        EXPECT_TRUE(req.message.thumbData.empty()) << "no picture address: no thumbnail";
    }
    const auto weibo = WeiboSDK::sentRequests();
    ASSERT_EQ(weibo.size(), 1u);
    EXPECT_EQ(weibo[0].message.text, "好应用");
    EXPECT_EQ(weibo[0].message.mediaObject.objectID, "88");
    EXPECT_EQ(weibo[0].message.mediaObject.title, "好应用");
    EXPECT_EQ(weibo[0].message.mediaObject.webpageUrl, "http://s.test/1");
    // Unlike WeChat, Weibo gets a picture even though the share has no picture address.
    EXPECT_EQ(weibo[0].message.mediaObject.thumbnailData, icon)
        << "Weibo always carries the application icon";
    EXPECT_EQ(weibo[0].authRequest.scope, "all");
    EXPECT_EQ(weibo[0].authRequest.redirectURI, ServiceSettings::current().weiboRedirectUrl);
    EXPECT_EQ(weibo[0].accessToken, "TOKEN-1");
    const auto qzone = QQApiInterface::sentNews();
    ASSERT_EQ(qzone.size(), 1u);
    EXPECT_EQ(qzone[0].url, "http://s.test/1");
    EXPECT_EQ(qzone[0].title, "好应用");
    EXPECT_EQ(qzone[0].description, "-来自《茶馆》");
    EXPECT_EQ(qzone[0].cflag, 1u);
    // The copy case put the address here, and the cancel case after it must leave it alone.
    EXPECT_EQ(ui::Pasteboard::general().string().value_or(""), "http://s.test/1");
}

TEST_F(ShareViewTest, AChannelWithoutAnIdIsGreyButStillSends) {
    struct Case {
        const char* what;
        std::string weixin, qzone, sina;
        const char *friends, *moments, *weibo, *qq;
    } cases[] = {
        {"all ids", "wx1", "q1", "s1", "share_weixin_f.png", "share_weixin.png", "share_weibo.png",
         "share_qzone.png"},
        {"no ids", "", "", "", "share_weixin_f_n.png", "share_weixin_n.png", "share_weibo_n.png",
         "share_qzone_n.png"},
        {"Weibo only", "", "", "s1", "share_weixin_f_n.png", "share_weixin_n.png", "share_weibo.png",
         "share_qzone_n.png"},
    };
    // One WeChat id decides the pictures of both the friends and the Moments button. With only
    // "s1" set, Weibo gets share_weibo.png and the three others get their _n pictures.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& state = AppState::shared();
        state.weixinAppID = c.weixin;
        state.qzoneAppID = c.qzone;
        state.sinaAppID = c.sina;
        auto sheet = makeSheet(false);
        for (auto [button, name] :
             {std::pair{sheet->weixinButton(), c.friends}, std::pair{sheet->friendsButton(), c.moments},
              std::pair{sheet->sinaButton(), c.weibo}, std::pair{sheet->qzoneButton(), c.qq}}) {
            auto picture = ui::Image::imageNamed(name);
            // Without this check a missing file could pass unseen, as a null picture would equal a
            // button's null image.
            ASSERT_TRUE(picture) << name;
            EXPECT_EQ(button->image(), picture) << name;
        }
        // SMS needs no id, so its picture is the same in every case.
        EXPECT_EQ(sheet->smsButton()->image(), ui::Image::imageNamed("share_msg.png"));
        // Each case builds its own sheet, and the old one is taken away so that they do not pile
        // up on the page.
        sheet->removeFromSuperview();
    }
    // A grey WeChat button still hands the share over.
    auto sheet = makeSheet(false);
    // The ids of the last case still hold, so the WeChat id is empty and the button is grey.
    showAndSettle(*sheet);
    WXApi::clearSentRequests();
    sheet->weixinBtn();
    settle();
    EXPECT_EQ(WXApi::sentRequests().size(), 1u);
}

TEST_F(ShareViewTest, QzoneAnswersAtOnceWithAToastOfASecond) {
    struct Case {
        int code;
        const char* toast;
    } cases[] = {{0, "分享成功！"},     {1, "未安装手Q！"},    {2, "API接口不支持！"}, {3, "分享参数错误！"},
                 {4, "分享参数错误！"}, {5, "分享参数错误！"}, {6, "APP未注册！"},     {-1, "分享失败！"},
                 {7, nullptr},          {-2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const char* text = ShareView::sendResultText(c.code);
        // A std::string must not be built from a null pointer, so codes without a text, such as 7
        // and -2, are compared as "none".
        EXPECT_EQ(text ? std::string(text) : std::string("none"), c.toast ? std::string(c.toast) : "none");
    }

    // Without QQ, and without the app's QQ id registered, the service says so.
    auto sheet = makeSheet();
    // The app is not registered in this test either, so this also shows that a missing QQ is
    // reported ahead of a missing registration.
    QQApiInterface::setQQInstalled(false);
    showAndSettle(*sheet);
    sheet->qzoneBtn();
    // Running the loop once is enough, since the answer comes without any fetch to wait for.
    loop().drain();
    EXPECT_TRUE(shows("未安装手Q！"));
    // The toast still shows at 0.9 s and is gone by 1.9 s, which brackets its life of about one
    // second.
    advance(0.9);
    EXPECT_TRUE(shows("未安装手Q！"));
    advance(1.0);
    EXPECT_FALSE(shows("未安装手Q！"));
    QQApiInterface::setQQInstalled(true);
    showAndSettle(*sheet);
    sheet->qzoneBtn();
    loop().drain();
    EXPECT_TRUE(shows("APP未注册！"));
    // Neither refused attempt may leave a record of sent news.
    EXPECT_TRUE(QQApiInterface::sentNews().empty());
}

TEST_F(ShareViewTest, TheWeChatThumbnailIsFetchedOnAWorkerAndBoundedInSize) {
    const std::string png = fileBytes(testing_support::sourceDir() / "Resources" / "sys_rec_iconbg@2x.png");
    ASSERT_FALSE(png.empty());
    // The padding below subtracts this size from the bound. The numbers are unsigned, so a larger
    // file would wrap round to a huge length.
    ASSERT_LT(png.size(), ShareView::kMaxThumbnailBytes);
    const std::string icon = ShareView::applicationIconBytes();
    struct Case {
        const char* what;
        std::string file;  // empty: nothing is served
        std::string expected;
    } cases[] = {
        {"exactly the bound", png + std::string(ShareView::kMaxThumbnailBytes - png.size(), '\0'),
         png + std::string(ShareView::kMaxThumbnailBytes - png.size(), '\0')},
        {"one byte more: the application icon",
         png + std::string(ShareView::kMaxThumbnailBytes + 1 - png.size(), '\0'), icon},
        {"a failed fetch: none", "", ""},
        {"not a picture: none", std::string(100, 'x'), ""},
    };
    auto sheet = makeSheet();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has an address of its own, thumb1.png, thumb2.png and so on, so none can be
        // answered with the bytes of the one before.
        const std::string name = "thumb" + std::to_string(++n) + ".png";
        // An empty entry writes no file, so its address has nothing behind it and the fetch fails.
        if (!c.file.empty()) served(name, c.file);
        sheet->setShareImageUrl(server.baseUrl() + name);
        WXApi::clearSentRequests();
        showAndSettle(*sheet);
        sheet->friendsBtn();
        // Read straight after the call, before anything has waited. A fetch made inside friendsBtn
        // would already have left a request here.
        EXPECT_TRUE(WXApi::sentRequests().empty())
            << "the hand-over waits for the fetch, off the main thread";
        settle();
        const auto sent = WXApi::sentRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message.thumbData, c.expected);
        EXPECT_EQ(sent[0].scene, 1);
        // Lets the sheet finish sliding away before the next case shows it again.
        advance(1);
    }
}

TEST_F(ShareViewTest, TheSmsComposerCarriesTheTextAndAnswersItsResult) {
    struct Case {
        ui::MessageComposeResult result;
        const char* title;  // nullptr: no alert
        const char* button;
    } cases[] = {
        {ui::MessageComposeResult::Sent, "发送成功", "确 定"},
        {ui::MessageComposeResult::Failed, "发送短信失败！", "关 闭"},
        {ui::MessageComposeResult::Cancelled, nullptr, nullptr},
    };
    auto sheet = makeSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        showAndSettle(*sheet);
        sheet->smsBtn();
        // Gives the composer time to be presented before it is looked up on the page.
        advance(0.5);
        auto composer =
            std::dynamic_pointer_cast<ui::MessageComposeViewController>(page->presentedViewController());
        ASSERT_TRUE(composer);
        EXPECT_EQ(composer->body(), "短信正文 http://s.test/1");
        EXPECT_TRUE(composer->recipients().empty());
        EXPECT_EQ(composer->topViewController()->title(), "新短信");
        // The list keeps alerts from earlier cases, so the test compares counts: one more after
        // Sent or Failed, the same after Cancelled.
        const size_t alerts = ui::Application::shared().shownAlerts().size();
        composer->finish(c.result);
        advance(1);
        EXPECT_FALSE(page->presentedViewController()) << "the composer goes";
        const auto& shown = ui::Application::shared().shownAlerts();
        if (!c.title) {
            EXPECT_EQ(shown.size(), alerts);
            continue;
        }
        ASSERT_EQ(shown.size(), alerts + 1);
        EXPECT_TRUE(shown.back()->isVisible());
        EXPECT_EQ(shown.back()->alertTitle(), c.title);
        EXPECT_EQ(shown.back()->buttonTitles(), std::vector<std::string>{c.button});
        // The alert is closed so that it is not still on screen in the next case.
        shown.back()->chooseButton(0);
        advance(0.5);
    }

    // A device without the composer, or without texts, says so.
    for (auto [available, canSend, title] : {std::tuple{false, true, "iOS版本过低,iOS4.0以上才支持发送短信"},
                                             std::tuple{true, false, "设备没有短信功能！"}}) {
        ui::MessageComposeViewController::setAvailable(available);
        ui::MessageComposeViewController::setCanSendText(canSend);
        // Called directly, without showing the sheet, since the refusal does not depend on it.
        sheet->sendSMS("x", "", "");
        ASSERT_TRUE(ui::Application::shared().visibleAlert());
        EXPECT_EQ(ui::Application::shared().visibleAlert()->alertTitle(), title);
        EXPECT_EQ(ui::Application::shared().visibleAlert()->buttonTitles(),
                  std::vector<std::string>{"关 闭"});
        ui::Application::shared().visibleAlert()->chooseButton(0);
        advance(0.5);
    }
}

TEST_F(ShareViewTest, ButtonsSlideInOneAfterAnotherAndOutInTheOtherOrder) {
    for (bool withBackdrop : {true, false}) {
        SCOPED_TRACE(withBackdrop);
        auto sheet = makeSheet(withBackdrop);
        const auto& content = sheet->shareContentView();
        // The content hangs from the bottom edge: in a sheet 568 points high it starts at 568 -
        // 340 = 228.
        EXPECT_EQ(content->frame(), (ui::Rect{0, sheet->bounds().height() - 340, 320, 340}));
        auto label =
            std::dynamic_pointer_cast<ui::Label>(ui::EventInjector(window).findText("微信好友", content));
        EXPECT_FALSE(label) << "hidden while not in use";
        const auto& weixin = sheet->weixinButton();
        // At rest the button is centred at (68, 77). While hidden it waits 220 points lower, at
        // (68, 297), transparent and at a tenth of its size.
        EXPECT_EQ(weixin->center(), (ui::Point{160 - 92, 77 + 220}));
        EXPECT_EQ(weixin->alpha(), 0);
        EXPECT_EQ(weixin->transform(), ui::AffineTransform::scale(0.1, 0.1));

        // Drops the animations recorded so far, so that the list below holds only those of this
        // showing.
        ui::View::clearRecordedAnimations();
        sheet->shareContentViewMoveUp();
        std::vector<double> delays;
        for (const auto& a : ui::View::recordedAnimations()) {
            EXPECT_EQ(a.duration, 0.25);
            EXPECT_EQ(a.curve, ui::AnimationCurve::EaseOut);
            delays.push_back(a.delay);
        }
        // Eight animations start 0.02 s apart, the last at 0.24 s. A backdrop adds one that starts
        // at once. The doubles are compared exactly, so a change in how the delays are computed
        // can fail here through rounding alone.
        std::vector<double> expected{0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.22, 0.24};
        if (withBackdrop) expected.insert(expected.begin(), 0);
        EXPECT_EQ(delays, expected);
        advance(1);
        EXPECT_FALSE(sheet->isHidden());
        // The buttons stand in a grid with columns at 68, 160 and 252, which is 92 apart, and rows
        // at 77, 178 and 279, which is 101 apart.
        EXPECT_EQ(weixin->center(), (ui::Point{68, 77}));
        EXPECT_EQ(weixin->alpha(), 1);
        EXPECT_TRUE(weixin->transform().isIdentity());
        EXPECT_EQ(sheet->sinaButton()->center(), (ui::Point{252, 77}));
        EXPECT_EQ(sheet->copyButton()->center(), (ui::Point{252, 178}));
        EXPECT_EQ(sheet->cancelButton()->center(), (ui::Point{160, 279}));
        EXPECT_EQ(sheet->tipLabel()->frame(), (ui::Rect{130, 0, 60, 15}));
        // Looked up again because the first search found nothing while the label was hidden. The
        // pointer is kept for the check after hiding, when a search would fail once more.
        label = std::dynamic_pointer_cast<ui::Label>(ui::EventInjector(window).findText("微信好友", content));
        ASSERT_TRUE(label);
        // The label's centre lies 38.65 below that of its button, at 115.65. The tolerance absorbs
        // floating point rounding.
        EXPECT_NEAR(label->center().y, 77 + 38.65, 1e-9);
        EXPECT_EQ(label->frame().size, (ui::Size{60, 14}));
        if (withBackdrop) {
            EXPECT_EQ(blur->alpha(), 1);
        }

        ui::View::clearRecordedAnimations();
        sheet->cancelBtn();
        delays.clear();
        for (const auto& a : ui::View::recordedAnimations()) delays.push_back(a.delay);
        // Hiding gives the same nine delays with or without a backdrop, starting at once and not
        // after 0.10 s.
        EXPECT_EQ(delays, (std::vector<double>{0, 0.02, 0.04, 0.06, 0.08, 0.10, 0.12, 0.14, 0.16}));
        // The last fade starts at 0.16 s and takes 0.25 s, so it ends at 0.41 s. The sheet must
        // still be there at 0.40 s and be gone at 0.45 s.
        advance(0.40);
        EXPECT_FALSE(sheet->isHidden()) << "the last fade ends at 0.41 s";
        advance(0.05);
        EXPECT_TRUE(sheet->isHidden());
        EXPECT_EQ(weixin->center(), (ui::Point{68, 297}));
        // The label drops 243 points, more than the 220 of its button, and ends at 358.65.
        EXPECT_NEAR(label->center().y, 77 + 38.65 + 243, 1e-9);

        // Shown again, it replays from the hidden state with the same share.
        showAndSettle(*sheet);
        EXPECT_EQ(weixin->center(), (ui::Point{68, 77}));
        EXPECT_EQ(sheet->shareUrl(), "http://s.test/1");
        sheet->removeFromSuperview();
        // The second round runs without a backdrop, so the first round's must be off the page and
        // the member empty.
        if (blur) blur->removeFromSuperview();
        blur.reset();
    }
}

// Its opener hears that nothing was shared only from the cancel button of its own sheet.
TEST_F(ShareViewTest, TheCancelButtonTellsTheSheetsOpenerThatNothingWasShared) {
    auto sheet = makeSheet();
    auto other = makeSheet(false);
    int cancelled = 0;
    // The observer names this sheet as the sender, so a cancel on the other sheet does not reach
    // it.
    ns::NotificationCenter::defaultCenter().addObserver(this, screens::share::kSheetCancelled,
                                                        static_cast<const ui::View*>(sheet.get()),
                                                        [&](const ns::Notification&) { ++cancelled; });
    showAndSettle(*sheet);
    sheet->weixinBtn();
    advance(1);
    showAndSettle(*other);
    other->cancelBtn();
    advance(1);
    // By now this sheet has shared and the other has been cancelled, and neither may count.
    EXPECT_EQ(cancelled, 0);
    showAndSettle(*sheet);
    sheet->cancelBtn();
    // Read before the clock moves: the notification is sent within cancelBtn and not after the
    // sheet has slid away.
    EXPECT_EQ(cancelled, 1);
    // The centre outlives the test and the callback refers to a local counter, so the observer
    // must be removed before returning.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ShareViewTest, OtherModulesOpenTheSheetThroughTheDirectory) {
    AppState::shared().weixinAppID = "wx1";
    // Opening only builds the sheet. The caller adds it to a view, and it stays hidden until the
    // show entry is opened with the share's values.
    auto sheet = ScreenDirectory::open(screens::share::sheet, page->view()->bounds(), std::weak_ptr(page));
    ASSERT_TRUE(std::dynamic_pointer_cast<ShareView>(sheet));
    page->view()->addSubview(sheet);
    EXPECT_TRUE(sheet->isHidden());
    // The dictionary has no text key, and the share text must then come out empty without holding
    // up the rest.
    ScreenDirectory::open(screens::share::show, sheet,
                          ns::Value(ns::Dictionary{{"title", ns::Value("新闻")},
                                                   {"url", ns::Value("http://n.test/9")},
                                                   {"imageUrl", ns::Value(server.baseUrl() + "none.png")},
                                                   {"msgId", ns::Value("9")}}));
    advance(1);
    EXPECT_FALSE(sheet->isHidden());
    auto share = std::static_pointer_cast<ShareView>(sheet);
    EXPECT_EQ(share->shareTitle(), "新闻");
    EXPECT_EQ(share->shareMsgID(), "9");
    EXPECT_EQ(share->shareText(), "") << "a missing key shares nothing";
    share->copyLink();
    EXPECT_EQ(ui::Pasteboard::general().string().value_or(""), "http://n.test/9");
}

}  // namespace
