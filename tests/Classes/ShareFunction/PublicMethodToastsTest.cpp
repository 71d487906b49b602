/*
 * Checks what PublicMethod puts on the window: icon toasts, text toasts for failed checks, the
 * single waiting view, and the loading strip under a table. Helpers find these views among the
 * window's subviews, and the manual clock is moved to the millisecond around each toast's end.
 * Work started on a worker thread must show up only through the main loop, so those steps join the
 * workers first and then run the loop.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/TiebaToastView.h"
#include "Classes/ShareFunction/TiebaWaitingView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableView.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class PublicMethodToastsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The main bundle is shared by the process, so its folder is remembered for TearDown. The
        // pictures only need to exist under the right names, since the tests compare file names
        // and not pixels.
        savedFolder_ = ns::Bundle::mainBundle().resourcePath();
        for (const char* name : {"bg_inform_208.png", "icon_toast_success.png", "icon_toast_failed.png"})
            ASSERT_TRUE(render::Bitmap(4, 4).writePng(pictures_.path() / name));
        ns::Bundle::mainBundle().setResourcePath(pictures_.path());
    }
    void TearDown() override {
        PublicMethod::setReachabilityFlagsSource(nullptr);
        ns::Bundle::mainBundle().setResourcePath(savedFolder_);
        WidgetTest::TearDown();
    }

    // Looks at direct subviews only, in the window's order, so front() is the backmost match.
    template <class T>
    std::vector<std::shared_ptr<T>> onWindowOf() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& v : window->subviews())
            if (auto t = std::dynamic_pointer_cast<T>(v)) found.push_back(t);
        return found;
    }
    // The file name of the first image view that has a picture, or an empty text if there is none.
    static std::string iconOf(const TiebaToastView& toast) {
        for (const auto& v : toast.subviews())
            if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(v); icon && icon->image())
                return std::filesystem::path(icon->image()->path()).filename().string();
        return {};
    }
    // The text of each text toast box on the window.
    std::vector<std::string> textToasts() const {
        std::vector<std::string> texts;
        // A text toast is a button with a label inside, so any other button with a label on the
        // window would be counted as well.
        for (const auto& box : onWindowOf<ui::Button>())
            for (const auto& v : box->subviews())
                if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) texts.push_back(label->text());
        return texts;
    }

    testing_support::TempDir pictures_;
    std::filesystem::path savedFolder_;
};

TEST_F(PublicMethodToastsTest, IconToastShowsItsResultForTheTruncatedDuration) {
    // The duration is in milliseconds and loses its fraction: 1999.9 becomes 1999. The first
    // argument picks the icon, 1 for failed and 0 for success.
    PublicMethod::popToastView(1, "删除失败", 1999.9);
    PublicMethod::popToastView(0, "OK", 800);
    auto toasts = onWindowOf<TiebaToastView>();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0]->toastDuration(), 1999);
    EXPECT_EQ(iconOf(*toasts[0]), "icon_toast_failed.png");
    EXPECT_EQ(toasts[0]->toastText(), "删除失败");
    EXPECT_EQ(iconOf(*toasts[1]), "icon_toast_success.png");
    // One millisecond before the end, then the end itself. At 1999 ms the alpha is already 0, but
    // the view leaves the window only later, within the next second.
    advance(1.998);
    EXPECT_EQ(toasts[0]->alpha(), 1);
    advance(0.001);
    EXPECT_EQ(toasts[0]->alpha(), 0);
    advance(1.0);
    EXPECT_FALSE(onWindow(toasts[0]));

    // Asked for on a worker: shown by the main thread.
    loop().detach([] { PublicMethod::popToastView(1, "网络连接失败！", 1500); });
    // Both earlier toasts have left the window by now, so the one that appears must be the
    // worker's.
    loop().joinWorkers();
    ASSERT_TRUE(runUntil([&] { return !onWindowOf<TiebaToastView>().empty(); }));
    EXPECT_EQ(onWindowOf<TiebaToastView>().front()->toastText(), "网络连接失败！");
}

TEST_F(PublicMethodToastsTest, FailedChecksShowTheirToasts) {
    EXPECT_TRUE(PublicMethod::checkInputText("13800138000", PublicMethod::CheckPhone));
    EXPECT_TRUE(window->subviews().empty()) << "a passing text shows nothing";
    EXPECT_FALSE(PublicMethod::checkInputText("", PublicMethod::CheckPassword));
    EXPECT_EQ(textToasts(), (std::vector<std::string>{"密码不能为空!"}));
    auto box = onWindowOf<ui::Button>().front();
    // The middle of the 320 x 568 window.
    EXPECT_EQ(box->center(), (ui::Point{160, 284})) << "centred";
    advance(0.999);
    EXPECT_EQ(box->alpha(), 1);
    advance(0.001);
    EXPECT_EQ(box->alpha(), 0) << "1000 ms";

    // 2 | 4 counts as no network, and unlike a plain query the check then shows a toast itself.
    // With 2 alone it passes and the count stays at one.
    PublicMethod::setReachabilityFlagsSource(
        [](const std::string&) { return std::optional<uint32_t>(2u | 4u); });
    EXPECT_FALSE(PublicMethod::isNetworkEnabled());
    auto toasts = onWindowOf<TiebaToastView>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->toastText(), "网络不可用");
    EXPECT_EQ(toasts[0]->toastDuration(), 1500);
    EXPECT_EQ(iconOf(*toasts[0]), "icon_toast_failed.png");
    PublicMethod::setReachabilityFlagsSource([](const std::string&) { return std::optional<uint32_t>(2u); });
    EXPECT_TRUE(PublicMethod::isNetworkEnabled());
    EXPECT_EQ(onWindowOf<TiebaToastView>().size(), 1u);

    // A check on a worker leaves its toast to the main thread.
    loop().detach([] { PublicMethod::checkInputText(std::nullopt, PublicMethod::CheckNickname); });
    loop().joinWorkers();
    // Two, because the password box has faded out but is still a subview of the window. The new
    // box comes last.
    ASSERT_TRUE(runUntil([&] { return textToasts().size() == 2; }));
    EXPECT_EQ(textToasts().back(), "昵称不能为空!");
}

TEST_F(PublicMethodToastsTest, OneWaitingViewAtATime) {
    PublicMethod::waitingViewHidden();  // nothing to hide
    EXPECT_FALSE(AppState::shared().waitingView);
    PublicMethod::waitingViewShow();
    // Holding the first view keeps it alive after it is hidden, so the later comparison cannot be
    // fooled by a new view at the same address.
    auto first = AppState::shared().waitingView;
    ASSERT_TRUE(first);
    // A second show while one is up keeps the same view and adds none to the window.
    PublicMethod::waitingViewShow();
    EXPECT_EQ(AppState::shared().waitingView, first);
    EXPECT_EQ(onWindowOf<TiebaWaitingView>().size(), 1u);
    EXPECT_EQ(first->center(), window->center());

    PublicMethod::waitingViewHidden();
    EXPECT_FALSE(AppState::shared().waitingView);
    EXPECT_FALSE(first->isShowing());
    PublicMethod::waitingViewShow();
    EXPECT_NE(AppState::shared().waitingView, first) << "a hidden one is not shown again";
    EXPECT_TRUE(AppState::shared().waitingView->isShowing());
}

TEST_F(PublicMethodToastsTest, TableFooterIsALoadingStrip) {
    auto table = ui::TableView::create({0, 0, 300, 400});
    PublicMethod::setupTableFooterView(table);
    auto strip = table->tableFooterView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frame(), (ui::Rect{0, 0, 300, 40}));
    EXPECT_EQ(strip->backgroundColor(), PublicMethod::getColor("f5f7fa", 1));
    ASSERT_EQ(strip->subviews().size(), 2u);
    auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(strip->subviews()[0]);
    ASSERT_TRUE(spinner);
    // Spinner and label meet at the middle of the 300 point strip: 110 + 40 = 150.
    EXPECT_EQ(spinner->frame(), (ui::Rect{110, 0, 40, 40}));
    EXPECT_EQ(spinner->style(), ui::ActivityIndicatorViewStyle::Gray);
    EXPECT_TRUE(spinner->isAnimating());
    auto label = std::dynamic_pointer_cast<ui::Label>(strip->subviews()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), (ui::Rect{150, 0, 100, 40}));
    EXPECT_EQ(label->text(), "正在加载...");
    EXPECT_EQ(label->font(), ui::Font::systemFont(13));
    EXPECT_EQ(label->textColor(), PublicMethod::getColor("8e8e93", 1));
    // The table has no rows, so the 40 points are the strip's alone.
    EXPECT_EQ(table->contentSize().height, 40) << "the strip ends the table's content";
    // A second call replaces the footer. The colour is optional; without it the strip is f5f7fa,
    // as checked above.
    PublicMethod::setupTableFooterView(table, ui::Color::whiteColor());
    EXPECT_EQ(table->tableFooterView()->backgroundColor(), ui::Color::whiteColor()) << "on the ground given";
}

}  // namespace
