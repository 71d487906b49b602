/*
 * Checks QR reading without a camera: pictures are drawn from texts and scanned back to the same
 * texts, first by a bare scanner and then through a reader. The reader takes pictures and frames
 * only between start and stop, and hands the symbols it finds to its delegate. A recording
 * delegate keeps those results, so a test can count the callbacks as well as look at the symbols.
 */
#include <gtest/gtest.h>

#include "Platform/Camera/CodeReader.h"
#include "Platform/Camera/QrPicture.h"
#include "tests/support/TestSupport.h"

namespace {

struct Recorder : camera::CodeReaderDelegate {
    // One entry per callback, so the size counts reports and not symbols.
    std::vector<std::vector<camera::CodeSymbol>> reports;
    void imagePickerController(camera::CodeReader&, const std::vector<camera::CodeSymbol>& results) override {
        reports.push_back(results);
    }
};

TEST(CodeReaderTest, QrPicturesDecodeBackToTheirTexts) {
    const std::string texts[] = {"http://127.0.0.1:8080/app/100002.html", "扫描二维码 &pageName=%E4", "1"};
    camera::CodeScanner scanner;
    for (const auto& text : texts) {
        auto picture = camera::QrPicture::make(text, 3, 2);
        ASSERT_TRUE(picture) << text;
        EXPECT_EQ(picture->width(), picture->height());
        EXPECT_EQ(picture->pixel(0, 0), (render::Bitmap::Pixel{255, 255, 255, 255})) << "quiet zone";
        auto found = scanner.scan(*picture);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].type, camera::kSymbolQrCode);
        EXPECT_EQ(found[0].data, text);
    }
    EXPECT_FALSE(camera::QrPicture::make("x", 0));

    // A symbology switched off is not looked for; a blank picture holds nothing.
    camera::CodeScanner noQr;
    ASSERT_TRUE(noQr.setSymbology(camera::kSymbolQrCode, camera::kConfigEnable, 0));
    EXPECT_TRUE(noQr.scan(*camera::QrPicture::make("hello")).empty());
    // This scanner has just read three codes, so the empty result is due to the picture and not to
    // its settings.
    EXPECT_TRUE(scanner.scan(render::Bitmap(40, 40)).empty());
}

TEST(CodeReaderTest, OnlyARunningReaderLooksAtFramesAndReportsWhatItFinds) {
    testing_support::TempDir dir;
    auto reader = std::make_shared<camera::CodeReader>();
    auto recorder = std::make_shared<Recorder>();
    reader->setReaderDelegate(recorder);
    const auto file = dir.path() / "code.png";
    ASSERT_TRUE(camera::QrPicture::writePng("code text", file));

    // The file holds a readable code, as the capture after start shows; it is refused because the
    // reader is not running.
    EXPECT_FALSE(reader->capturePicture(file));
    EXPECT_TRUE(recorder->reports.empty());
    reader->start();
    EXPECT_TRUE(reader->capturePicture(file));
    ASSERT_EQ(recorder->reports.size(), 1u);
    EXPECT_EQ(recorder->reports[0].at(0).data, "code text");
    // True means that the frame was looked at, not that a code was found.
    EXPECT_TRUE(reader->captureFrame(render::Bitmap(50, 50)));
    EXPECT_EQ(recorder->reports.size(), 1u) << "a frame without a code is not reported";
    EXPECT_FALSE(reader->capturePicture(dir.path() / "missing.png"));
    reader->stop();
    EXPECT_FALSE(reader->capturePicture(file));
    EXPECT_EQ(recorder->reports.size(), 1u);
}

}  // namespace
