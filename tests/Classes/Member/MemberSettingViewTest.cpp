// The member settings: the rows signed in and out, the push switch with its confirmation and the
// platform's answer, the picture cache's size and clearing, and the member's sign-out.
#include <gtest/gtest.h>

#include "Classes/Member/ChangePasswordView.h"
#include "Classes/Member/HeadPictureCache.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberSettingView.h"
#include "Classes/Member/PushRecordLink.h"
#include "Classes/ShareFunction/PushFlag.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

// Walks the tree depth first, a label before its own children, and skips empty labels. The texts
// come out in subview order, which is why a row's title can be read as the first entry. Hidden
// labels are collected too.
void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
        out.push_back(label->text());
    for (const auto& child : view.subviews()) collectTexts(*child, out);
}

// Tests set up the session and the cache, then call open(), and from there drive the screen
// through row selections, touches on the switch and alert buttons. The push choice belongs to the
// platform user "7", the session to member "31", so the two can change independently. The link to
// the application delegate is replaced, and its answer is steered by accepts.
class MemberSettingViewTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        AppState::shared().systemVersion = 8.1;
        // PushFlag is keyed by this user id, so the entry has to exist before the screen reads or
        // writes the flag.
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", "7"}}), "preViewLoginUserDefaults");
    }
    // Call this before open() to get the member rows. A failed assertion here ends only this
    // helper, not the test that called it.
    void signIn() {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{
            {"id", "31"}, {"nickName", "茶友小林"}, {"headFace", server.baseUrl() + "members/31.png"}}));
    }
    // Each call replaces settings with a new screen; tests that open twice pop the earlier one
    // first.
    std::shared_ptr<MemberSettingView> open() {
        settings = std::make_shared<MemberSettingView>();
        nav->pushViewController(settings, false);
        loop().drain();
        settings->myTableView()->layoutIfNeeded();
        return settings;
    }
    // Asks the screen for the cell again instead of reading the one on display, so the texts are
    // current. A missing cell gives an empty list.
    std::vector<std::string> rowTexts(int section, int row) {
        auto cell =
            settings->cellForRowAtIndexPath(*settings->myTableView(), ui::IndexPath::forRow(row, section));
        std::vector<std::string> texts;
        if (cell) collectTexts(*cell->contentView(), texts);
        return texts;
    }
    void tapRow(int section, int row) {
        settings->didSelectRowAtIndexPath(*settings->myTableView(), ui::IndexPath::forRow(row, section));
        loop().drain();
    }
    // A tap where the switch shows (the view over it takes it).
    void tapSwitch() {
        const ui::Rect b = settings->swicth()->bounds();
        // The centre of the switch is converted to window coordinates and touched there, so hit
        // testing picks the receiver as it would for a finger. Toggling the switch directly would
        // bypass the view lying over it.
        ASSERT_TRUE(ui::EventInjector(window).tap(
            settings->swicth()->convertPointToView({b.midX(), b.midY()}, nullptr)));
        loop().drain();
    }
    bool flag() { return PushFlag::isOn("7"); }

    std::shared_ptr<MemberSettingView> settings;
    // The push record updates asked of the application delegate, and its answer. The switch of the
    // list is the one tapped (a row built again for its texts would make another).
    std::vector<bool> updates;
    bool accepts = true;
    // Declared after updates and accepts, which its function uses through this; members are
    // destroyed in reverse order, so the replacement goes first.
    ScreenDirectory::Replacement<void(bool, std::function<void(bool)>)> pushRecord{
        links::updatePushRecord, [this](bool on, std::function<void(bool)> done) {
            updates.push_back(on);
            // The answer is posted instead of given at once, so it arrives after the tap's handler
            // has returned and a test must drain the loop to see it. The value of accepts is
            // copied at the moment of asking.
            ns::RunLoop::main().post([done, ok = accepts] { done(ok); });
        }};
};

TEST_F(MemberSettingViewTest, RowsFollowTheSession) {
    open();
    ASSERT_EQ(settings->myTableView()->numberOfSections(), 1);
    // Row 0 carries no title but still counts: two titled rows make three. The same offset
    // explains the row + 1 used for the titles below.
    EXPECT_EQ(settings->myTableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(rowTexts(0, 1), std::vector<std::string>{"接收消息通知"});
    EXPECT_EQ(rowTexts(0, 2).at(0), "清除缓存");
    nav->popViewController(false);

    signIn();
    open();
    ASSERT_EQ(settings->myTableView()->numberOfSections(), 3);
    const std::vector<std::vector<std::string>> titles = {
        {"基本资料", "修改密码"}, {"接收消息通知", "清除缓存"}, {"退出登录"}};
    for (int section = 0; section < 3; ++section) {
        EXPECT_EQ(
            settings->heightForRowAtIndexPath(*settings->myTableView(), ui::IndexPath::forRow(0, section)),
            35);
        for (size_t row = 0; row < titles[section].size(); ++row) {
            EXPECT_EQ(
                settings->heightForRowAtIndexPath(*settings->myTableView(),
                                                  ui::IndexPath::forRow(static_cast<int>(row) + 1, section)),
                44);
            // Only the first text is compared because the cache row also carries its size.
            EXPECT_EQ(rowTexts(section, static_cast<int>(row) + 1).at(0), titles[section][row]);
        }
    }
    tapRow(0, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<MemberInfoView>(nav->topViewController()));
    nav->popViewController(false);
    loop().drain();
    tapRow(0, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangePasswordView>(nav->topViewController()));
}

TEST_F(MemberSettingViewTest, PushSwitchShowsAndKeepsOneMeaning) {
    // Never chosen: on.
    open();
    // With nothing stored for the user the choice reads as on, in the screen's own state and in
    // the switch alike.
    EXPECT_TRUE(settings->pushStatus());
    EXPECT_TRUE(settings->swicth()->isOn());

    // Off needs the confirmation; cancelling keeps it on, the flag too.
    tapSwitch();
    auto alert = ui::Application::shared().visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "确认窗口");
    EXPECT_EQ(alert->alertMessage(), "关闭之后将接收不到推送");
    EXPECT_FALSE(settings->swicth()->isOn()) << "shown off while asking";
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取 消"));
    loop().drain();
    EXPECT_TRUE(settings->swicth()->isOn());
    EXPECT_TRUE(settings->pushStatus());
    EXPECT_TRUE(flag());
    // Cancelling must not reach the platform at all, not even to confirm the old value.
    EXPECT_TRUE(updates.empty());

    // Confirmed: off everywhere, and the platform is told.
    tapSwitch();
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确 定"));
    loop().drain();
    EXPECT_FALSE(settings->swicth()->isOn());
    EXPECT_FALSE(flag());
    // A missing entry means on, so off has to be stored as a real boolean and not by removing the
    // key.
    EXPECT_TRUE(defaults().objectForKey(PushFlag::key("7")).isBoolean());
    EXPECT_EQ(updates, std::vector<bool>{false});

    // A new screen shows the kept choice.
    nav->popViewController(false);
    // A newly built screen has no state from the old one, so the off position can only come from
    // the stored flag.
    open();
    EXPECT_FALSE(settings->swicth()->isOn());

    // On at once, without a question.
    tapSwitch();
    EXPECT_FALSE(ui::Application::shared().visibleAlert());
    EXPECT_TRUE(settings->swicth()->isOn());
    EXPECT_TRUE(flag());
    // One update for each completed change, in order; the cancelled attempt left no entry.
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
}

TEST_F(MemberSettingViewTest, PushChoiceThePlatformRefusesIsTakenBack) {
    // Set before the tap, since the replaced link reads it when the screen asks.
    accepts = false;
    open();
    tapSwitch();
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确 定"));
    loop().drain();
    EXPECT_TRUE(shows("推送设置失败！"));
    EXPECT_TRUE(settings->swicth()->isOn());
    EXPECT_TRUE(settings->pushStatus());
    EXPECT_TRUE(flag());
    // Taking the choice back is local: the refused update stays the only one, with no second
    // request to turn push on again.
    EXPECT_EQ(updates, std::vector<bool>{false});
}

TEST_F(MemberSettingViewTest, CacheSizeAndClearing) {
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0.0 M"}, {3670016, "3.5 M"}, {1048575, "1.0 M"}, {123456789, "117.7 M"}};
    for (const auto& c : cases) EXPECT_EQ(MemberSettingView::cacheSizeText(c.bytes), c.text);

    // Stored before the screen opens so that the row has a size to show. The content needn't be a
    // picture, because only its length counts here.
    net::ImageCache::shared().storeDataOnDisk(std::string(3670016, 'x'), "http://127.0.0.1/big.png");
    open();
    EXPECT_EQ(rowTexts(0, 2), (std::vector<std::string>{"清除缓存", "3.5 M"}));
    tapRow(0, 2);
    auto alert = ui::Application::shared().visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertMessage(), "是否清除缓存?");
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取 消"));
    loop().drain();
    EXPECT_GT(net::ImageCache::shared().diskSize(), 0u);

    tapRow(0, 2);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("确 定"));
    loop().drain();
    // The files are gone as soon as the answer is handled; only the message waits, so the clock
    // has to be advanced to see it.
    EXPECT_EQ(net::ImageCache::shared().diskSize(), 0u);
    EXPECT_FALSE(shows("清理缓存成功!")) << "the report follows a second later";
    advance(1.0);
    loop().drain();
    EXPECT_TRUE(shows("清理缓存成功!"));
    EXPECT_EQ(rowTexts(0, 2), (std::vector<std::string>{"清除缓存", "0.0 M"}));
}

TEST_F(MemberSettingViewTest, SignOutRemovesTheSessionAndTheHeadPicture) {
    signIn();
    // The cached picture must exist before the sign-out, otherwise the check that its file is gone
    // would prove nothing.
    ASSERT_TRUE(HeadPictureCache::store(*ns::FileManager::readFile(server.filesDir() / "members" / "31.png"),
                                        server.baseUrl() + "members/31.png"));
    open();
    tapRow(2, 1);
    auto alert = ui::Application::shared().visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertMessage(), "确定退出当前账号？");
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("否"));
    loop().drain();
    // Declining leaves the session as it was, so the same row can be tapped again below.
    EXPECT_TRUE(session().isDictionary());

    tapRow(2, 1);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("是"));
    loop().drain();
    EXPECT_TRUE(session().isMissing());
    // The sign-out has to empty the ids held in memory as well as the stored session, or other
    // screens reading AppState would still see the member.
    EXPECT_EQ(AppState::shared().userId, "");
    EXPECT_EQ(AppState::shared().headFace, "");
    EXPECT_FALSE(ns::FileManager::fileExists(*HeadPictureCache::path()));
    EXPECT_TRUE(shows("注销成功！"));
    // Exactly one announcement in the whole test: neither saving the login, opening the settings
    // nor declining the question adds another.
    EXPECT_EQ(memberInfoUpdates, 1);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(defaults().objectForKey("preViewLoginUserDefaults").isDictionary())
        << "the platform user stays";
}

}  // namespace
