// The member centre component: its rows by the app's modules, its header signed out and in, the
// pull zoom, the taps and the head picture file.
#include <gtest/gtest.h>

#include "Classes/Member/MemberCenterView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberRegisterView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/Member/SMSRegistViewController.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

// Puts the member centre on a page and checks its rows, header and taps. The flags built here, in
// the order product, info, tieba, decide which rows there are. showCentre() creates the component,
// lays out its table and keeps it in centre; the other helpers read that member, so it has to run
// first. The header follows the session through the "MemberInfoUpdate" notification, so a test
// changes the session, posts, and lets the loop run before it looks. Taps go straight to the
// table's delegate method, and replaced screens record what was opened.
ClientBaseProperty modules(const char* product, const char* info, const char* tieba) {
    ClientBaseProperty p;
    p.product = product;
    p.info = info;
    p.tieba = tieba;
    return p;
}

// The texts of a view's labels, depth first.
void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    // Labels without text are left out, so an empty result means that no text is shown, not that
    // there are no labels.
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
        out.push_back(label->text());
    for (const auto& child : view.subviews()) collectTexts(*child, out);
}

class MemberCenterViewTest : public MemberTestBase {
protected:
    std::shared_ptr<MemberCenterView> showCentre(const ClientBaseProperty& flags = modules("1", "1", "1")) {
        centre =
            MemberCenterView::create({0, 0, 320, 504}, std::make_shared<MemberCenterInfo>(), page, flags);
        page->view()->addSubview(centre);
        // Laid out at once, because the tests read cells and header right after this call.
        centre->myTableView()->layoutIfNeeded();
        loop().drain();
        return centre;
    }
    std::vector<std::string> headerTexts() {
        std::vector<std::string> texts;
        collectTexts(*centre->tableHeaderBox(), texts);
        return texts;
    }
    // The hairlines (0.5 high) of a row: their x positions and y.
    std::vector<std::pair<double, double>> hairlines(int section, int row) {
        // The cell is asked of the component and not of the table, so the row need not be on
        // screen.
        auto cell =
            centre->cellForRowAtIndexPath(*centre->myTableView(), ui::IndexPath::forRow(row, section));
        std::vector<std::pair<double, double>> lines;
        // Lines are told by their height alone. 0.5 is exact in floating point, so comparing with
        // == works.
        for (const auto& v : cell->contentView()->subviews())
            if (v->frame().height() == 0.5) lines.push_back({v->frame().x(), v->frame().y()});
        return lines;
    }
    // Calls the delegate method as the table would for a touch, then drains so that a screen it
    // opens is there to be checked.
    void tapRow(int section, int row) {
        centre->didSelectRowAtIndexPath(*centre->myTableView(), ui::IndexPath::forRow(row, section));
        loop().drain();
    }

    // A second showCentre() replaces this pointer, but the earlier component stays on the page
    // until the test removes it.
    std::shared_ptr<MemberCenterView> centre;
};

TEST_F(MemberCenterViewTest, RowsFollowTheModuleFlags) {
    struct Case {
        ClientBaseProperty flags;
        std::vector<std::string> titles;
    };
    // Flags are text: "1", "Yes", " true" with its space and "9" count as on, while "0", "no",
    // "(null)" and no text count as off. The collections row needs just one module, so information
    // alone gives only that row, and three modules off give none.
    const Case cases[] = {
        {modules("1", "1", "1"), {"我的购物", "我的贴吧", "我的收藏"}},
        {modules("0", "Yes", "(null)"), {"我的收藏"}},
        {modules(" true", "", "0"), {"我的购物", "我的收藏"}},
        {modules("(null)", "no", "0"), {}},
        {modules("0", "0", "9"), {"我的贴吧", "我的收藏"}},
    };
    for (const auto& c : cases) {
        auto rows = MemberCenterView::rowsFor(c.flags);
        // The profile row comes first whatever the flags are, so the titles are gathered from
        // index 1.
        ASSERT_EQ(rows.front().tag, MemberCenterView::kProfile);
        std::vector<std::string> titles;
        for (size_t i = 1; i < rows.size(); ++i) titles.push_back(rows[i].text);
        EXPECT_EQ(titles, c.titles);
    }
    // Information only: one row with a full-width line at its foot, then a spacer.
    showCentre(modules("0", "1", "0"));
    EXPECT_EQ(centre->numberOfRowsInSection(*centre->myTableView(), 1), 2);
    EXPECT_EQ(hairlines(1, 0), (std::vector<std::pair<double, double>>{{0, 43.5}}));
    EXPECT_EQ(centre->heightForRowAtIndexPath(*centre->myTableView(), ui::IndexPath::forRow(1, 1)), 35);
    centre->removeFromSuperview();
    showCentre();
    // The first row has a full line on top and one set in by 60 at its foot. The rows after it
    // draw only their foot line, as the line above already parts them, and the last one's runs the
    // full width.
    EXPECT_EQ(hairlines(1, 0), (std::vector<std::pair<double, double>>{{0, 0}, {60, 43.5}}));
    EXPECT_EQ(hairlines(1, 1), (std::vector<std::pair<double, double>>{{60, 43.5}}));
    EXPECT_EQ(hairlines(1, 2), (std::vector<std::pair<double, double>>{{0, 43.5}}));
    EXPECT_EQ(hairlines(2, 0), (std::vector<std::pair<double, double>>{{0, 0}, {0, 43.5}}));
}

TEST_F(MemberCenterViewTest, HeaderFollowsTheSession) {
    showCentre();
    EXPECT_EQ(centre->myTableView()->contentInset().top, 140);
    // The header lies above the first row: the inset of 140 makes the room and the frame at y -140
    // fills it, so the two numbers must agree.
    EXPECT_EQ(centre->tableHeaderView()->frame(), (ui::Rect{0, -140, 320, 140}));
    EXPECT_FALSE(centre->userHeaderView());
    EXPECT_TRUE(headerTexts().empty());

    // Signing in elsewhere posts "MemberInfoUpdate": the header changes without a new page.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(
        ns::Dictionary{{"id", "31"}, {"phone", "13800138000"}, {"nickName", "茶友小林"}, {"headFace", ""}}));
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    loop().drain();
    ASSERT_TRUE(centre->userHeaderView());
    // No signName was saved, so the second text is the fixed prompt.
    EXPECT_EQ(headerTexts(), (std::vector<std::string>{"茶友小林", "未填写个性签名~"}));
    EXPECT_EQ(centre->userHeaderView()->layer().cornerRadius, 31);

    // The session ends before the post, because the header reads it when the notification arrives.
    MemberSession::end();
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    loop().drain();
    EXPECT_FALSE(centre->userHeaderView());
}

TEST_F(MemberCenterViewTest, HeadPictureIsDownloadedOnceAndKeptOnlyWhenItIsAPicture) {
    const auto file = *MemberCenterView::headFacePath();
    EXPECT_EQ(file, ns::Sandbox::documents() / "100001" / "headFace");
    // Bytes that are no picture are not kept.
    std::filesystem::create_directories(server.filesDir() / "members");
    // The name ends in .png but the bytes are plain text, so only a check of the content can turn
    // it away.
    ns::FileManager::writeFileAtomically(server.filesDir() / "members" / "bad.png", "not a picture");
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{
        {"id", "31"}, {"headFace", server.baseUrl() + "members/bad.png"}, {"signName", "一盏清茶"}}));
    showCentre();
    // The download must be over before the next check; a file missing because it is still loading
    // would prove nothing.
    settle();
    EXPECT_FALSE(ns::FileManager::fileExists(file));
    ASSERT_TRUE(centre->newImage());
    // The header falls back to icon_80, recognised here by its width.
    EXPECT_EQ(centre->newImage()->size().width, ui::Image::imageNamed("icon_80")->size().width);
    EXPECT_EQ(headerTexts().back(), "一盏清茶");

    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(
        ns::Dictionary{{"id", "31"}, {"headFace", server.baseUrl() + "members/31.png"}}));
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    settle();
    ASSERT_TRUE(ns::FileManager::fileExists(file));
    EXPECT_EQ(centre->newImage()->size().width, 60);
    // The next header reads the file: no download.
    server.clearRequests();
    ns::NotificationCenter::defaultCenter().post("MemberInfoUpdate", nullptr);
    settle();
    EXPECT_TRUE(server.lastRequests().empty());
    // The same image object, not merely an equal one, is on screen and in newImage().
    EXPECT_EQ(centre->userHeaderView()->image(), centre->newImage());

    // An app id that is not a plain id names no file.
    AppState::shared().myCilentFlag = "../100001";
    // The app id is a folder name in the path, and "../100001" would lead out of the documents
    // folder, so no path is given.
    EXPECT_FALSE(MemberCenterView::headFacePath());
}

TEST_F(MemberCenterViewTest, PullZoomKeepsTheHeaderCentred) {
    showCentre();
    centre->myTableView()->setContentOffset({0, -200});
    // Called by hand after the offset is set. Pulled to 200, which is 60 beyond the inset, the
    // header becomes 200 high and keeps its proportions: 320 * 200 / 140 = 457.14 wide, with x at
    // (320 - 457.14) / 2 = -68.57.
    centre->zoomInHeaderView();
    const ui::Rect f = centre->tableHeaderView()->frame();
    EXPECT_EQ(f.height(), 200);
    EXPECT_NEAR(f.width(), 457.14, 0.01);
    EXPECT_NEAR(f.x(), (320 - f.width()) / 2, 1e-9);
    EXPECT_EQ(f.y(), -200);
    EXPECT_NEAR(centre->tableHeaderBox()->center().x, f.width() / 2, 1e-9);
    // The box is centred within the header's own bounds, so half of 200 is expected and not a
    // place on the page.
    EXPECT_EQ(centre->tableHeaderBox()->center().y, 100);
    centre->myTableView()->setContentOffset({0, 0});
    centre->zoomInHeaderView();
    EXPECT_EQ(centre->tableHeaderView()->frame().height(), 200);  // left as it was
}

TEST_F(MemberCenterViewTest, TapsAskForASignedInMember) {
    std::vector<std::string> opened;
    auto record = [&](const char* name) {
        return [&opened, name] {
            opened.push_back(name);
            return std::make_shared<ui::ViewController>();
        };
    };
    // The replacements are named variables so that they last until the test ends.
    ScreenDirectory::Replacement shopping(screens::member::shoppingHub, record("shopping"));
    ScreenDirectory::Replacement forum(screens::forum::myForum, record("forum"));
    ScreenDirectory::Replacement collections(screens::member::collections, record("collections"));
    ScreenDirectory::Replacement notices(screens::member::notices, record("notices"));
    ScreenDirectory::Replacement settings(screens::member::settings, record("settings"));
    ScreenDirectory::Replacement info(screens::member::info, record("profile"));
    showCentre();

    // Signed out: member rows present the sign-in screen; notices and settings open.
    for (int row = 0; row < 3; ++row) {
        tapRow(1, row);
        ASSERT_TRUE(page->presentedViewController());
        // Dismissed before the next row is tried, or the next check would see the screen that is
        // already up.
        page->dismissViewController(false);
        loop().drain();
    }
    tapRow(0, 0);
    EXPECT_TRUE(page->presentedViewController());
    page->dismissViewController(false);
    loop().drain();
    tapRow(2, 0);
    tapRow(3, 0);
    tapRow(3, 1);  // a spacer
    EXPECT_EQ(opened, (std::vector<std::string>{"notices", "settings"}));

    // SMS sign-in with a phone not verified: not signed in, also for the profile.
    AppState::shared().smsEnabled = true;
    // With SMS sign-in on, a saved id is not enough: phoneState "1" still leads to the sign-in,
    // while "2" below counts as signed in.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "32"}, {"phoneState", "1"}}));
    tapRow(0, 0);
    auto modal = std::dynamic_pointer_cast<ui::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(modal);
    // The sign-in screen is the first one inside a navigation controller, so the presented
    // controller has to be unwrapped.
    EXPECT_TRUE(std::dynamic_pointer_cast<SMSLoginViewController>(modal->viewControllers().front()));
    page->dismissViewController(false);
    loop().drain();

    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "32"}, {"phoneState", "2"}}));
    // Still holds "notices" and "settings" from above; cleared so that the list below has only the
    // verified member's taps.
    opened.clear();
    tapRow(0, 0);
    tapRow(1, 0);
    tapRow(1, 1);
    tapRow(1, 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"profile", "shopping", "forum", "collections"}));
    EXPECT_FALSE(page->presentedViewController());
}

TEST_F(MemberCenterViewTest, HeaderButtons) {
    showCentre();
    centre->regBtn();
    loop().drain();
    auto first = std::dynamic_pointer_cast<MemberRegisterView>(nav->topViewController());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rootVC(), page);
    nav->popViewController(false);
    // The component is not made anew, so the flag must be read at the tap for the second
    // registration screen to differ.
    AppState::shared().smsEnabled = true;
    centre->regBtn();
    loop().drain();
    EXPECT_TRUE(std::dynamic_pointer_cast<SMSRegistViewController>(nav->topViewController()));
    nav->popViewController(false);
    AppState::shared().smsEnabled = false;
    centre->loginBtn();
    loop().drain();
    // Registration is pushed onto nav, but the sign-in is presented over the page, so it is looked
    // for there.
    auto modal = std::dynamic_pointer_cast<ui::NavigationController>(page->presentedViewController());
    ASSERT_TRUE(modal);
    EXPECT_TRUE(std::dynamic_pointer_cast<MemberLoginView>(modal->viewControllers().front()));
}

}  // namespace
