// The shopping hub: its rows, the "待评价" count fetched at each appearance, and which rows need a
// signed-in member.
#include <gtest/gtest.h>

#include "Classes/Member/MemberMyProductView.h"
#include "Classes/ShareFunction/MemberSession.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

using nlohmann::json;
using platform_server::Fault;

// Tests call open() first: it pushes a new hub onto the shared navigation controller and keeps it
// in hub, which badge(), reappear() and the row taps all read. The session is looked at both when
// the hub appears, for the count request, and when a row is tapped, so the moment a test saves the
// login decides what it sees.
class MemberMyProductViewTest : public MemberTestBase {
protected:
    std::shared_ptr<MemberMyProductView> open() {
        hub = std::make_shared<MemberMyProductView>();
        nav->pushViewController(hub, false);
        loop().drain();
        settle();
        hub->myTableView()->layoutIfNeeded();
        return hub;
    }
    // The badge of "商品评价": its text, or nothing while it is hidden.
    std::optional<std::string> badge() {
        // The hub is asked for the cell directly, so the badge reflects its state at this call and
        // not what the table last laid out.
        auto cell = hub->cellForRowAtIndexPath(*hub->myTableView(), ui::IndexPath::forRow(3, 1));
        for (const auto& v : cell->contentView()->subviews()) {
            // The badge is recognised only by its exact frame. If the view's layout moves it, this
            // returns nothing, the same result as for a hidden badge, so the rectangle has to
            // follow the layout.
            if (v->frame() != ui::Rect(275, 14, 17, 17)) continue;
            if (v->isHidden()) return std::nullopt;
            return std::static_pointer_cast<ui::Label>(v->subviews().at(0))->text();
        }
        return std::nullopt;
    }
    // Covering the hub and uncovering it again triggers a new fetch on the same object. The count
    // from the previous fetch is therefore still there when a reply fails.
    void reappear() {
        nav->pushViewController(std::make_shared<ui::ViewController>(), false);
        nav->popViewController(false);
        loop().drain();
        settle();
    }
    std::shared_ptr<MemberMyProductView> hub;
};

TEST_F(MemberMyProductViewTest, BadgeCountsWhatWaitsForAComment) {
    // The login has to be saved before open(), because the first appearance already sends the
    // member's id.
    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"}}));
    answerWith("cms.ws", "commentByUser", {{"item", {{{"id", 1}}, {{"id", 2}}, {{"id", 3}}}}},
               Fault::Kind::None);
    open();
    EXPECT_EQ(requestsOf("commentByUser").at(0).dump(), json::parse(R"({"userId":"31","type":"0"})").dump());
    EXPECT_EQ(badge(), "3");

    // The order of the steps matters. The HTTP 500 step expects the "3" left by the first fetch;
    // placed after the empty list it would have to expect no badge.
    struct Step {
        json reply;
        Fault::Kind fault;
        std::optional<std::string> badge;
    } steps[] = {
        {nullptr, Fault::Kind::Http500, "3"},  // no reply: as before
        {{{"item", json::array()}}, Fault::Kind::None, std::nullopt},
        {{{"item", {{{"id", 9}}}}}, Fault::Kind::None, "1"},
        {{{"retFlag", false}}, Fault::Kind::None, std::nullopt},  // no item array: none
    };
    for (const auto& s : steps) {
        answerWith("cms.ws", "commentByUser", s.reply, s.fault);
        reappear();
        EXPECT_EQ(badge(), s.badge);
    }
}

TEST_F(MemberMyProductViewTest, RowsOpenTheirScreensForAMember) {
    std::vector<std::string> opened;
    // The recorders hold a reference to opened, so that vector is declared ahead of the
    // replacements that keep them.
    auto record = [&](const char* name) {
        return [&opened, name] {
            opened.push_back(name);
            return std::make_shared<ui::ViewController>();
        };
    };
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> orders{screens::shop::orders,
                                                                               record("orders")};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(std::shared_ptr<ui::ViewController>)>
        cart{screens::shop::cart, [&](std::shared_ptr<ui::ViewController> returnTo) {
                 // The cart screen is handed the controller to return to; the comparison shows
                 // that the hub passes itself.
                 opened.push_back(returnTo == hub ? "cart back to the hub" : "cart");
                 return std::make_shared<ui::ViewController>();
             }};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> history{screens::products::history,
                                                                                record("history")};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> favourites{
        screens::products::favourites, record("favourites")};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> comments{screens::products::comments,
                                                                                 record("comments")};
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> addresses{
        screens::shop::addressManager, record("addresses")};
    auto tapAll = [&] {
        // The pairs are section first, then row, while forRow takes the row first. The seven taps
        // leave six names when signed in, so one of them reaches no replaced screen.
        for (auto [section, row] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}, {2, 1}}) {
            hub->didSelectRowAtIndexPath(*hub->myTableView(), ui::IndexPath::forRow(row, section));
            loop().drain();
            // A tap may present the sign-in modally or push a screen. Both are undone before the
            // next tap, so each one starts with the hub on top.
            if (nav->presentedViewController()) nav->dismissViewController(false);
            while (nav->topViewController() != hub) nav->popViewController(false);
            loop().drain();
        }
    };
    // Nobody signed in: only the browsing history opens; the others ask for the sign-in.
    open();
    tapAll();
    EXPECT_EQ(opened, std::vector<std::string>{"history"});

    ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", "31"}}));
    // The same hub stays open across the sign-in, so its member check must notice a session saved
    // after it appeared.
    opened.clear();
    tapAll();
    EXPECT_EQ(opened, (std::vector<std::string>{"orders", "cart back to the hub", "history", "favourites",
                                                "comments", "addresses"}));
}

}  // namespace
