// Pictures of the profile, its editors, the settings, the shopping hub, the collections and the
// notices (build/default/out/member-*.png), with the pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Member/ChangeEmailView.h"
#include "Classes/Member/ChangeNickNameView.h"
#include "Classes/Member/ChangePasswordView.h"
#include "Classes/Member/ChangePersonSignView.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberMyCollectView.h"
#include "Classes/Member/MemberMyProductView.h"
#include "Classes/Member/MemberSettingView.h"
#include "Classes/Member/SystemInfoDetailView.h"
#include "Classes/Member/SystemInfoView.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileManager.h"
#include "tests/Classes/Member/MemberSnapshotSupport.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

using nlohmann::json;
using platform_server::Fault;

// Opens member screens with a signed-in member, takes a picture of each with shoot() and checks
// chosen places in it. near() compares the single pixel read by at() with a colour, while marked()
// takes a rectangle and its background colour and shows that something is drawn there. Positions
// are sums from the top of the screen, 20 + 44 for the bars and then the row heights, so a changed
// height shifts the checks below it. Server answers are set before the screen that asks for them
// is pushed, and settle() comes before the picture where a screen loads data.
constexpr int kBarR = 0x2E, kBarG = 0x5E, kBarB = 0x3E;
// The red part of the ground colour; green and blue, 0xef and 0xed, are written out where it is
// used.
constexpr int kGround = 0xf0;  // f0efed

class MemberAccountSnapshotTest : public MemberSnapshotTest {
protected:
    // Saves a full profile and not just an id, so that the value rows and editors have text to
    // draw; marked() would find nothing in an empty field.
    void SetUp() override {
        MemberSnapshotTest::SetUp();
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(
            ns::Dictionary{{"id", "31"},
                           {"phone", "13800138000"},
                           {"nickName", "茶友小林"},
                           {"email", "lin@tea.test"},
                           {"signName", "一盏清茶，半日闲情"},
                           {"headFace", server.baseUrl() + "members/31.png"}}));
    }
    // Returns to the screen below. The drain lets work queued by the pop finish before the next
    // push.
    void pop() {
        nav->popViewController(false);
        loop().drain();
    }
};

TEST_F(MemberAccountSnapshotTest, ProfileAndEditors) {
    auto info = push(std::make_shared<MemberInfoView>());
    // The head picture comes from the server, so the screen is pictured only after it has loaded.
    settle();
    auto shot = shoot("profile");
    EXPECT_TRUE(near(at(shot, 160, 5), kBarR, kBarG, kBarB));
    EXPECT_TRUE(near(at(shot, 160, 20 + 44 + 10), kGround, 0xef, 0xed));               // the spacer row
    // x is 320 - 73 = 247 and y is 108: 64 of bars, the spacer row of 35, then 9 into the first
    // row.
    EXPECT_TRUE(marked(shot, {320 - 73, 20 + 44 + 35 + 9, 40, 40}, 255, 255, 255));    // the head picture
    // The first row is 59 high, so the second starts at 158 and its text is looked for 12 lower,
    // at 170.
    EXPECT_TRUE(marked(shot, {15, 20 + 44 + 35 + 59 + 12, 40, 20}, 255, 255, 255));    // "昵称"
    EXPECT_TRUE(marked(shot, {150, 20 + 44 + 35 + 59 + 12, 137, 20}, 255, 255, 255));  // its value

    auto email = push(std::make_shared<ChangeEmailView>());
    shot = shoot("change-email");
    // The button lies on the bar, so the bar's colour is the background to differ from; against
    // white the bare bar would already count as marked.
    EXPECT_TRUE(marked(shot, {260, 20 + 9, 50, 26}, kBarR, kBarG, kBarB));  // "完成"
    EXPECT_TRUE(marked(shot, {75, 20 + 44 + 35, 120, 33}, 255, 255, 255));  // the address
    pop();
    auto sign = push(std::make_shared<ChangePersonSignView>());
    shot = shoot("change-sign");
    EXPECT_TRUE(marked(shot, {280, 20 + 44 + 80, 25, 18}, 255, 255, 255));  // the counter
    pop();
    auto password = push(std::make_shared<ChangePasswordView>());
    shot = shoot("change-password");
    EXPECT_TRUE(near(at(shot, 160, 20 + 44 + 40), 255, 255, 255));          // the panel
    EXPECT_TRUE(marked(shot, {22, 20 + 44 + 20, 100, 33}, 255, 255, 255));  // a placeholder
    pop();
    // This editor gets its nickname through the constructor, here a different one from the name
    // saved in SetUp().
    auto nick = push(std::make_shared<ChangeNickNameView>(ns::Value(ns::Dictionary{{"nickName", "新茶友"}})));
    shot = shoot("change-nickname");
    EXPECT_TRUE(marked(shot, {0, 20 + 7, 50, 30}, kBarR, kBarG, kBarB));     // the way out
    // The warning stands on 244, 244, 243 and not on white, so that is the background given.
    EXPECT_TRUE(marked(shot, {10, 20 + 44 + 100, 300, 44}, 244, 244, 243));  // the red warning
}

TEST_F(MemberAccountSnapshotTest, SettingsAndShoppingHub) {
    AppState::shared().systemVersion = 8.1;
    push(std::make_shared<MemberSettingView>());
    auto shot = shoot("settings");
    EXPECT_TRUE(near(at(shot, 160, 5), kBarR, kBarG, kBarB));
    EXPECT_TRUE(marked(shot, {60, 20 + 44 + 35 + 12, 60, 20}, 255, 255, 255));  // "基本资料"
    // The sign-out row is red: 44 + 35 + 88 + 35 + 88 + 35 below the bar.
    EXPECT_TRUE(near(at(shot, 200, 20 + 44 + 35 + 88 + 35 + 88 + 35 + 22), 255, 0, 0));
    pop();

    // Two items waiting for a comment give the badge something to count. Kind::None makes it a
    // normal reply.
    answerWith("cms.ws", "commentByUser", {{"item", {{{"id", 1}}, {{"id", 2}}}}}, Fault::Kind::None);
    push(std::make_shared<MemberMyProductView>());
    settle();
    shot = shoot("shopping-hub");
    // Section 1, row 3 ("商品评价") carries the badge.
    const double badgeY = 20 + 44 + 35 + 88 + 35 + 88 + 14;
    // badgeY comes to 324, which is 14 into the row that starts at 310.
    EXPECT_TRUE(marked(shot, {275, badgeY, 17, 17}, 255, 255, 255));
}

TEST_F(MemberAccountSnapshotTest, CollectionsAndNotices) {
    const auto dir = std::filesystem::path(AppState::shared().clientResourcesDir);
    ns::FileManager::createDirectory(dir);
    // The file switches on all three modules. Its folder is created first, and both must be there
    // before the collections screen opens.
    ns::FileManager::writeFileAtomically(dir / "clientBase.json",
                                         R"({"haveInfo":"1","haveProduct":"1","haveTieba":"1"})");
    // No news brings up the empty message on the first tab, while the single product below fills
    // the products tab.
    answerWith("member.ws", "newsFavorites", {{"item", json::array()}}, Fault::Kind::None);
    answerWith("member.ws", "myFavorites",
               {{"item",
                 {{{"id", 71},
                   {"title", "龙井 250g"},
                   {"price", "168"},
                   {"oriPrice", "198"},
                   {"picPath", server.baseUrl() + "members/31.png"},
                   {"isRebate", "1"},
                   {"soldCount", "12"},
                   {"status", "1"},
                   {"productId", "5001"}}}}},
               Fault::Kind::None);
    auto collect = push(std::make_shared<MemberMyCollectView>());
    settle();
    auto shot = shoot("collections-news");
    EXPECT_TRUE(marked(shot, {10, 20 + 150, 300, 15}, 0xe2, 0xe2, 0xe2));  // "暂时没有收藏的资讯"
    // 106 is a third of 320 in whole numbers, so x = 53 is the middle of the first of three tabs.
    EXPECT_TRUE(near(at(shot, 106 / 2, 20 + 44 + 39), 0x50, 0xC6, 0xF8));  // the first tab's line
    // Calls the tap handler with the products tab's button. The cast is not checked, so the tag
    // 8889 has to belong to a CustomButton.
    collect->btnCLicked(*std::static_pointer_cast<CustomButton>(collect->topTabView()->viewWithTag(8889)));
    settle();
    shot = shoot("collections-products");
    EXPECT_TRUE(marked(shot, {100, 20 + 88 + 55, 60, 25}, 255, 255, 255));  // the price
    EXPECT_TRUE(marked(shot, {10, 20 + 88 + 15, 80, 80}, 255, 255, 255));   // the picture
    pop();

    for (const char* content :
         {"示例应用有新品上架，欢迎选购。", "明前龙井到货，数量有限，先到先得。每位会员限购两份。"}) {
        AppState::shared().pushArray.push_back(
            ns::Value(ns::Dictionary{{"id", "501"},
                                     {"projectId", "100001"},
                                     {"title", "新品上架"},
                                     {"url", server.baseUrl() + "preview/index.html"},
                                     {"content", content},
                                     {"receivedAt", ns::Date::now().timeIntervalSince1970()}}));
        // Moves the clock on, so that the two notices are received 90 s apart.
        advance(90);
    }
    auto notices = push(std::make_shared<SystemInfoView>());
    shot = shoot("notices");
    EXPECT_TRUE(near(at(shot, 20, 20 + 44 + 40), 255, 255, 255));           // inside the first card
    // At the same height x = 20 is white and x = 8 is ground, which places the card's left edge
    // between them.
    EXPECT_TRUE(near(at(shot, 8, 20 + 44 + 40), kGround, 0xef, 0xed));      // beside it
    EXPECT_TRUE(marked(shot, {30, 20 + 44 + 32, 100, 20}, 255, 255, 255));  // its title
    // Chooses the row through the table's delegate method, without a touch; the drain then lets
    // the detail screen come up before it is pictured.
    notices->didSelectRowAtIndexPath(*notices->tableView(), ui::IndexPath::forRow(0, 0));
    loop().drain();
    shot = shoot("notice-detail");
    EXPECT_TRUE(marked(shot, {60, 20, 200, 44}, kBarR, kBarG, kBarB));  // "消息详情"
}

}  // namespace
