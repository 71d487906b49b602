// Pictures of the form, its picker panel, the RSS list and an item page as a person sees them
// (build/default/out/forms-*.png), with the pixels each must show.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Forms/DynamicCommitView.h"
#include "Classes/Forms/DynamicRSSDetailView.h"
#include "Classes/Forms/DynamicRSSView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Forms/FormDriver.h"
#include "tests/Classes/Forms/FormFixture.h"
#include "tests/Classes/Forms/FormsTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::at;
using testing_support::marked;
using testing_support::near;

class FormsSnapshotTest : public FormsTestBase {
protected:
    void SetUp() override {
        FormsTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    render::Bitmap shoot(const std::string& name) {
        loop().drain();
        advance(2);
        loop().drain();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("forms-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
};

TEST_F(FormsSnapshotTest, FormAndItsPickerPanel) {
    const std::string fields = "[" + field("1", "茶品 Tea", "1", "0", "0", true, kTeaOptions) + "," +
                               field("2", "兴趣 Likes", "2", "0", "0", false, kTeaOptions) + "," +
                               field("3", "姓名 Name", "3", "0", "32", true) + "," +
                               field("6", "时间 When", "3", "3", "32", false) + "]";
    auto form = DynamicCommitView::create({0, 0, 320, 548}, formWithFields(fields), page);
    page->sView()->addSubview(form);
    form->setMainController(page);
    FormDriver d(form, window);
    d.tick(1, 1);
    d.form->scrollView()->setContentOffset({0, 0});
    auto shot = shoot("form");
    // White form, the title in green, a ticked box in green, the submit button in brown.
    EXPECT_TRUE(near(at(shot, 315, 20 + 5), 255, 255, 255));
    EXPECT_TRUE(marked(shot, {10, 20 + 10, 100, 34}, 255, 255, 255));
    const ui::Rect tick = d.optionButton(1, 1)->frame();
    EXPECT_TRUE(near(at(shot, 20 + 5, 20 + tick.y() + 5 + 5), 0x2e, 0x8b, 0x57));
    EXPECT_TRUE(near(at(shot, 20 + 5, 20 + tick.y() - 34 + 5 + 5), 255, 255, 255));
    const ui::Rect submit = form->submitButton()->frame();
    EXPECT_TRUE(near(at(shot, submit.x() + 4, 20 + submit.y() + submit.height() / 2), 0x8b, 0x5a, 0x2b));
    EXPECT_TRUE(marked(shot, {submit.x() + 60, 20 + submit.y() + 5, 80, 30}, 0x8b, 0x5a, 0x2b));
    // The choice box shows its first option.
    const ui::Rect choice = form->fieldControl(0)->frame();
    EXPECT_TRUE(marked(shot, {choice.x() + 10, 20 + choice.y() + 10, 80, 28}, 255, 255, 255));

    ASSERT_TRUE(d.choose(0, 1));
    shot = shoot("picker-panel");
    // The panel covers the bottom 260 points: its dark bar, then the picker's white rows with text.
    EXPECT_TRUE(near(at(shot, 160, 568 - 260 + 2), 102, 102, 102));
    EXPECT_TRUE(marked(shot, {10, 568 - 260 + 10, 40, 24}, 102, 102, 102));  // "取消"
    EXPECT_TRUE(marked(shot, {0, 568 - 216 + 80, 320, 50}, 255, 255, 255));
    EXPECT_TRUE(near(at(shot, 5, 568 - 10), 255, 255, 255));
}

TEST_F(FormsSnapshotTest, FeedListAndItemPage) {
    auto info = DynamicRSSInfoJson().parserJson(
        *JSONValue(R"({"sys_x":"0","sys_y":"0","sys_w":"320","sys_h":"548",
        "sys_moduleType":"5003","style_bgType":"1","style_bgColor":"FFFFFF","style_bgAlpha":"100",
        "interfaces":")" +
                   server.baseUrl() + R"(rss/teanews.xml","style_rowBgType":"1","style_rowHeight":"56",
        "style_rowBgColor":"FFF8EC","style_rowBgAlpha":"100","style_rowLineBgType":"1","style_rowLineHeight":"1",
        "style_rowLineColor":"C8B89A","style_text1Size":"15","style_text1Color":"333333","style_text1Bold":"1",
        "style_text2Size":"12","style_text2Color":"888888","style_text2Bold":"0","item":[]})"));
    auto list = DynamicRSSView::create({0, 0, 320, 548}, info, page);
    page->sView()->addSubview(list);
    settle();
    auto shot = shoot("rss-list");
    // Row backgrounds, a title in each row, the row line under the first.
    EXPECT_TRUE(near(at(shot, 315, 20 + 3), 0xff, 0xf8, 0xec));
    EXPECT_TRUE(marked(shot, {10, 20 + 10, 200, 20}, 0xff, 0xf8, 0xec));
    EXPECT_TRUE(marked(shot, {10, 20 + 57 + 10, 200, 20}, 0xff, 0xf8, 0xec));
    EXPECT_TRUE(near(at(shot, 300, 20 + 56.5), 0xc8, 0xb8, 0x9a));
    // The dates below the titles.
    EXPECT_TRUE(marked(shot, {10, 20 + 43, 200, 12}, 0xff, 0xf8, 0xec));

    ASSERT_TRUE(input().tapText("周六品茶会 Saturday tasting & talk"));
    loop().drain();
    shot = shoot("rss-item");
    // A white page above the bottom bar, whose back arrow is drawn.
    EXPECT_TRUE(near(at(shot, 160, 200), 255, 255, 255));
    EXPECT_TRUE(marked(shot, {22, 568 - 44 + 9, 22, 26}, 0xee, 0xee, 0xee));
    EXPECT_FALSE(near(at(shot, 200, 568 - 5), 255, 255, 255));
}

}  // namespace
