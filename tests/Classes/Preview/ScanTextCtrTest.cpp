/*
 * Follows a text from the scanner to the screen that shows it with its QR picture, and from there
 * into the photo album. The picture is checked module by module and also by decoding it again,
 * both as drawn and as the screen renders it. The long press tests go through the window's event
 * injector and the alert buttons, and the last test starts from a captured camera frame. The photo
 * album is shared state, so the fixture resets it before and after each test.
 */
#include "Classes/Preview/ScanTextCtr.h"

#include <gtest/gtest.h>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/PreviewCodeView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Camera/CodeScanner.h"
#include "Platform/Camera/QrPicture.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

using Pixel = render::Bitmap::Pixel;
// Light modules and the quiet zone are expected to be transparent, not white.
const Pixel kClear{0, 0, 0, 0};
const Pixel kBlack{0, 0, 0, 255};

class ScanTextCtrTest : public PreviewTestBase {
protected:
    void SetUp() override {
        // The base creates the window, so it has to run before the window is handed to AppState.
        PreviewTestBase::SetUp();
        AppState::shared().window = window;
        ui::PhotoAlbum::shared().reset();
    }
    void TearDown() override {
        ui::PhotoAlbum::shared().reset();
        PreviewTestBase::TearDown();
    }

    std::shared_ptr<ScanTextCtr> open(const std::string& text) {
        auto screen = std::make_shared<ScanTextCtr>();
        screen->setText(text);
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }

    // The code picture as the screen shows it, one pixel per point.
    static render::Bitmap shown(const ScanTextCtr& screen) {
        return render::Snapshot::render(*screen.codeView(), 1);
    }

    bool longPress(const ScanTextCtr& screen) {
        // The press needs window coordinates, hence the conversion to a null view, which stands
        // for the window. It lands in the middle of the code picture.
        const ui::Rect r = screen.codeView()->convertRectToView(screen.codeView()->bounds(), nullptr);
        return ui::EventInjector(window).longPress({r.midX(), r.midY()}, 2.0);
    }

    // Counts the sheets opened so far, closed ones included, so the number grows by one with each
    // new sheet.
    size_t sheetsShown() { return ui::Application::shared().shownAlerts().size(); }
};

TEST_F(ScanTextCtrTest, ShowsTheTextAndAQrPictureOfItThatDecodesBack) {
    auto screen = open("a");
    EXPECT_TRUE(shows("二维码信息"));
    EXPECT_EQ(screen->textView()->text(), "a");
    EXPECT_EQ(screen->textView()->frame(), (ui::Rect{20, 70, 280, 100}));
    EXPECT_EQ(screen->codeView()->frame(), (ui::Rect{60, 200, 200, 200}));
    ASSERT_TRUE(screen->codeView()->image());
    EXPECT_EQ(screen->codeView()->image()->pixelWidth(), 200);

    // A one-character text is a version 1 code: 21 modules and a quiet zone of 3 on each side,
    // so a module is 200 / 27 pixels wide. Sample module centres (row, column) from the top left.
    const render::Bitmap picture = shown(*screen);
    const double side = 200.0 / 27;
    auto module = [&](int row, int column) {
        // Adds 3 modules for the quiet zone and half a module to reach the centre. Row 0 gives 3.5
        // * 7.41 = 25.9, so pixel 25. The column comes first because pixel takes x before y.
        return picture.pixel(int((column + 3.5) * side), int((row + 3.5) * side));
    };
    struct Case {
        int row, column;
        Pixel expected;
    };
    // The samples lie on the three corner squares, their light borders and the quiet zone, which
    // are the same for every version 1 code. They catch a shifted, mirrored or wrongly scaled
    // picture, while the decoding below checks the content.
    const Case cases[] = {
        {-3, -3, kClear}, {-1, -1, kClear}, {0, 0, kBlack},  {1, 1, kClear},
        {3, 3, kBlack},   {6, 6, kBlack},   {7, 7, kClear},  {0, 20, kBlack},
        {6, 14, kBlack},  {1, 15, kClear},  {20, 0, kBlack}, {0, 21, kClear},
        {21, 0, kClear},  {20, 6, kBlack},  {14, 6, kBlack}, {23, 23, kClear},
    };
    for (const auto& c : cases)
        EXPECT_EQ(module(c.row, c.column), c.expected) << "module " << c.row << ", " << c.column;
    // The dark area ends exactly where the 21st module ends.
    EXPECT_EQ(picture.pixel(int(24 * side) - 1, int(3.5 * side)), kBlack);
    // The edge lies at 24 * 7.41 = 177.8, so pixel 176 must be dark and 178 clear. Pixel 177,
    // which the edge cuts through, is left out.
    EXPECT_EQ(picture.pixel(int(24 * side) + 1, int(3.5 * side)), kClear);

    // One character, a text with multi-byte UTF-8 characters and a long text that needs a much
    // larger code must each come back byte for byte.
    for (const std::string& text :
         {std::string("a"), std::string("扫描二维码 &pageName=%E4 Ünïcode"), std::string(300, 'x')}) {
        auto drawn = camera::QrPicture::makeSquare(text, 200);
        ASSERT_TRUE(drawn) << text;
        auto found = camera::CodeScanner().scan(*drawn);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].data, text);
    }
    auto found = camera::CodeScanner().scan(picture);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].data, "a");
}

TEST_F(ScanTextCtrTest, ATextWithoutACodeLeavesThePictureEmptyAndTheLongPressIdle) {
    // Level L in 8-bit mode holds at most 2953 bytes.
    EXPECT_FALSE(camera::QrPicture::makeSquare("", 200));
    EXPECT_TRUE(camera::QrPicture::makeSquare(std::string(2953, 'x'), 200));
    EXPECT_FALSE(camera::QrPicture::makeSquare(std::string(2954, 'x'), 200));

    // At 3000 bytes the text is over the limit, so the screen opens normally but has no picture to
    // show or save.
    auto screen = open(std::string(3000, 'x'));
    EXPECT_FALSE(screen->codeView()->image());
    // The press itself is delivered; the missing picture is what keeps the sheet from opening.
    EXPECT_TRUE(longPress(*screen));
    EXPECT_EQ(sheetsShown(), 0u);
    EXPECT_FALSE(screen->isLongPressing());
}

TEST_F(ScanTextCtrTest, ALongPressOpensOneSheetAndSavesThePictureOnlyWhenAsked) {
    auto screen = open("hello");
    ASSERT_TRUE(longPress(*screen));
    ASSERT_EQ(sheetsShown(), 1u);
    // The flag stays set while the sheet is open, and choosing a button has to clear it or no
    // later press would open a sheet.
    EXPECT_TRUE(screen->isLongPressing());
    auto sheet = visibleAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"保存图片到手机相册", "取消"}));
    // A second press while the sheet is open opens no second one.
    longPress(*screen);
    EXPECT_EQ(sheetsShown(), 1u);

    // "取消" saves nothing and allows a new press.
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("取消"));
    loop().drain();
    EXPECT_FALSE(screen->isLongPressing());
    EXPECT_TRUE(ui::PhotoAlbum::shared().savedImages().empty());

    ASSERT_TRUE(longPress(*screen));
    ASSERT_EQ(sheetsShown(), 2u);
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("保存图片到手机相册"));
    loop().drain();
    ASSERT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages()[0], screen->codeView()->image());
    EXPECT_TRUE(shows("成功保存到相册"));
    // The screen's own codeImage is empty again once the save is done, while the code view keeps
    // its picture.
    EXPECT_FALSE(screen->codeImage());

    // The album refuses: its description is the toast.
    advance(2);
    // The success toast has to be gone by now, or its text would still be found after the refused
    // save.
    ui::PhotoAlbum::shared().setAccessDenied(true);
    ASSERT_TRUE(longPress(*screen));
    ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton("保存图片到手机相册"));
    loop().drain();
    EXPECT_TRUE(shows("用户拒绝应用程序访问"));
    EXPECT_FALSE(shows("成功保存到相册"));
    // The one image is from the earlier save; the refused one added nothing.
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
}

TEST_F(ScanTextCtrTest, TheScannerShowsTextsThatLeadNowhereElseHalfASecondLater) {
    auto scanner = std::make_shared<PreviewCodeView>();
    nav->pushViewController(scanner, false);
    loop().drain();
    for (const std::string text : {"WIFI:S:Lumora;T:WPA;;", "https://x/app/1.html"}) {
        auto picture = camera::QrPicture::make(text);
        ASSERT_TRUE(scanner->reader()->captureFrame(*picture));
        loop().drain();
        EXPECT_FALSE(scanner->reader()->isRunning());
        // The two steps enclose the half second: at 0.4 the scanner is still on top, at 0.6 the
        // text screen has replaced it.
        advance(0.4);
        EXPECT_EQ(nav->topViewController(), scanner) << text;
        advance(0.2);
        auto screen = std::dynamic_pointer_cast<ScanTextCtr>(nav->topViewController());
        ASSERT_TRUE(screen) << text;
        EXPECT_EQ(screen->text(), text);
        EXPECT_TRUE(shows(text));

        // Back on the scanner, the camera runs again.
        ui::EventInjector(window).tap({22, 42});
        loop().drain();
        // The next round captures through the same scanner, so it must be back on top with its
        // reader running.
        ASSERT_EQ(nav->topViewController(), scanner);
        EXPECT_TRUE(scanner->reader()->isRunning());
    }
    const auto history = CodeScanHistory::readCacheFromFile();
    ASSERT_EQ(history.size(), 2u);
    // The newest scan comes first: the address was captured second and stands at index 0.
    EXPECT_EQ(history[0]["url"].description(), "https://x/app/1.html");
    EXPECT_EQ(history[1]["title"].description(), "WIFI:S:Lumora;T:WPA;;");
}

}  // namespace
