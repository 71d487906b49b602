/*
 * Checks how pictures are decoded, refused, looked up by name, cached by file and copied. The
 * helpers build PNG and JPEG bytes in memory, and some then rewrite the size fields in the header,
 * so no picture files have to be stored with the tests. Three things are shared across the
 * process: the main bundle's resource path, the set of missing names and the shared memory cache.
 * Tests that change them clear them first or put them back at the end, because a later test would
 * otherwise see what they left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageMemoryCache.h"
#include "Platform/UIKit/MissingPictures.h"
#include "tests/support/TestSupport.h"

namespace {

using ui::Image;
using ui::Size;

// An RGBA PNG of w x h whose pixel (x, y) is rgba(x, y).
std::string makePng(int w, int h, const std::function<std::array<unsigned char, 4>(int, int)>& rgba) {
    // Four bytes a pixel, rows packed without gaps; the widening to size_t comes before the
    // multiplication so that the product isn't formed in int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto c = rgba(x, y);
            std::copy(c.begin(), c.end(), px.begin() + (static_cast<size_t>(y) * w + x) * 4);
        }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer libpng only works out the size needed. The second call writes into a string
    // of that size, and the final resize cuts it to what was really written.
    EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// Makes a JPEG of a single colour. Quality 100 keeps the decoded colour close to r, g, b, but JPEG
// is lossy, so callers should compare with some tolerance.
std::string makeJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself with malloc, and may replace it while it grows, so the
    // pointer and size are final after jpeg_finish_compress and the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that field has to be set before this call,
    // and the quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // next_scanline is advanced by the library as it takes rows; the same row is handed over h
    // times.
    while (info.next_scanline < info.image_height) {
        unsigned char* rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file can
// be read right after.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::array<unsigned char, 4> halfRed(int, int) {
    return {255, 0, 0, 128};
}

TEST(Image, DecodesPngToPremultipliedNativeArgbWords) {
    auto img = Image::imageWithData(makePng(3, 2, [](int x, int y) -> std::array<unsigned char, 4> {
        if (x == 0) return {255, 0, 0, 128};  // half-transparent red
        if (x == 1) return {0, 255, 0, 255};
        return {10, 20, 30, 0};
    }));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pixelWidth(), 3);
    EXPECT_EQ(img->pixelHeight(), 2);
    EXPECT_EQ(img->stride(), 12);
    EXPECT_EQ(img->size(), (Size{3, 2}));
    // Words are laid out as alpha, red, green, blue from the top byte down. Red 255 times alpha
    // 128 / 255 gives 128, hence 0x80 in both of the upper bytes.
    EXPECT_EQ(img->pixelAt(0, 1), 0x80800000u);  // red premultiplied by alpha 128
    EXPECT_EQ(img->pixelAt(1, 0), 0xFF00FF00u);
    EXPECT_EQ(img->pixelAt(2, 1), 0x00000000u);  // fully transparent keeps no colour
}

TEST(Image, DecodesJpegAndRejectsWhatIsNotAPicture) {
    auto img = Image::imageWithData(makeJpeg(8, 4, 0, 0, 255));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->size(), (Size{8, 4}));
    uint32_t p = img->pixelAt(3, 2);
    EXPECT_EQ(p >> 24, 0xFFu);
    // Pure blue may come back slightly changed by the compression, so red may be up to 4 and blue
    // as low as 250. Alpha must be exactly 255, as a JPEG has none of its own.
    EXPECT_LE(p >> 16 & 0xFF, 4u);
    EXPECT_GE(p & 0xFF, 250u);

    std::string png = makePng(4, 4, halfRed);
    // Covers no bytes, bytes of no picture format, and a PNG and a JPEG that begin correctly but
    // are cut off.
    for (const std::string& bad : {std::string(), std::string("hello world"), png.substr(0, png.size() / 2),
                                   makeJpeg(4, 4, 1, 2, 3).substr(0, 40)}) {
        EXPECT_EQ(Image::imageWithData(bad), nullptr) << bad.size();
    }
}

// A picture whose header gives another size than its data has: a PNG's IHDR fields (with their
// checksum made again) or a JPEG's frame header fields.
std::string withPngSize(std::string png, uint32_t w, uint32_t h) {
    // Writes v as four bytes with the highest first, the byte order of PNG. The value 100000 is
    // 0x000186A0 and becomes 00 01 86 A0.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    put(16, w);
    put(20, h);
    // The checksum covers the 4 type bytes from offset 12 and the 13 data bytes of IHDR, 17 in
    // all, and is stored behind them at 12 + 17 = 29. It has to be made after both sizes are in
    // place, or the decoder would refuse the file for its checksum and the size would not be
    // tested.
    put(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    return png;
}

std::string withJpegSize(std::string jpeg, uint16_t w, uint16_t h) {
    // FF C0 marks a baseline frame header. Two length bytes and one precision byte follow, so the
    // height begins at offset 5 and the width at offset 7, height first.
    const size_t sof = jpeg.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    jpeg[sof + 5] = static_cast<char>(h >> 8), jpeg[sof + 6] = static_cast<char>(h);
    jpeg[sof + 7] = static_cast<char>(w >> 8), jpeg[sof + 8] = static_cast<char>(w);
    return jpeg;
}

// The limit is on the product of the sides: 4096 x 4096 and 16384 x 1024 are both 16777216 pixels
// and pass, while one more column or row, as in 4097 x 4096 or 16384 x 1025, is refused. The sides
// of 100000 have a product beyond 32 bits, so a count kept in 32 bits would wrap.
TEST(Image, PicturesBeyondThePixelBoundAreRefusedFromTheirHeader) {
    const std::string png = makePng(2, 2, halfRed), jpeg = makeJpeg(16, 16, 200, 100, 0);
    struct Case {
        const char* what;
        std::string bytes;
        int width;  // 0: refused
    } cases[] = {
        {"PNG of 100000 x 100000", withPngSize(png, 100000, 100000), 0},
        {"PNG of 20000 x 20000", withPngSize(png, 20000, 20000), 0},
        {"JPEG of 65000 x 65000", withJpegSize(jpeg, 65000, 65000), 0},
        {"JPEG of 4097 x 4096", withJpegSize(jpeg, 4097, 4096), 0},
        {"JPEG of 16384 x 1025", withJpegSize(jpeg, 16384, 1025), 0},
        // At the bound a picture is decoded, what its data lacks filled in by the decoder.
        {"JPEG of 4096 x 4096", withJpegSize(jpeg, 4096, 4096), 4096},
        {"JPEG of 16384 x 1024", withJpegSize(jpeg, 16384, 1024), 16384},
    };
    for (const auto& c : cases) {
        auto img = Image::imageWithData(c.bytes);
        EXPECT_EQ(img ? img->pixelWidth() : 0, c.width) << c.what;
        if (img) {
            // Ties the accepted cases to the constant: if kMaxPixels changes, the sizes in the
            // table have to change too.
            EXPECT_EQ(static_cast<uint64_t>(img->pixelWidth()) * img->pixelHeight(), Image::kMaxPixels);
        }
    }
}

TEST(Image, PictureFilesAreReadOnlyUpToTheByteBound) {
    testing_support::TempDir dir;
    // A good picture with more bytes after it than any picture may have (a sparse file).
    const auto padded = dir.path() / "padded.png";
    writeFile(padded, makePng(2, 2, halfRed));
    // Growing the file leaves the valid PNG at its start, so its length of one byte over the limit
    // is what gets it refused.
    std::filesystem::resize_file(padded, Image::kMaxBytes + 1);
    EXPECT_EQ(Image::imageWithContentsOfFile(padded), nullptr);
    EXPECT_EQ(Image::imageWithData(std::string(Image::kMaxBytes + 1, '\0')), nullptr);
    // A source without end is read to the bound and no further.
    EXPECT_EQ(Image::imageWithContentsOfFile("/dev/zero"), nullptr);
}

TEST(Image, SizeInPointsHalvesPixelsOfAt2xNamesAndNamedLookupPrefersThem) {
    testing_support::TempDir dir;
    writeFile(dir.path() / "icon.png", makePng(10, 6, halfRed));
    writeFile(dir.path() / "icon@2x.png", makePng(20, 12, halfRed));
    writeFile(dir.path() / "only@2x.png", makePng(30, 10, halfRed));
    writeFile(dir.path() / "plain.jpg", makeJpeg(7, 5, 9, 9, 9));

    struct Case {
        std::filesystem::path file;
        Size points;
        double scale;
    } files[] = {{"icon.png", {10, 6}, 1},
                 {"icon@2x.png", {10, 6}, 2},
                 {"only@2x.png", {15, 5}, 2},
                 {"plain.jpg", {7, 5}, 1}};
    for (const auto& c : files) {
        auto img = Image::imageWithContentsOfFile(dir.path() / c.file);
        ASSERT_NE(img, nullptr) << c.file;
        EXPECT_EQ(img->size(), c.points) << c.file;
        EXPECT_EQ(img->scale(), c.scale) << c.file;
    }
    EXPECT_EQ(Image::imageWithContentsOfFile(dir.path() / "missing.png"), nullptr);

    ns::Bundle::mainBundle().setResourcePath(dir.path());
    struct Named {
        const char* name;
        // A width of 20 for icon shows that the @2x file was chosen over the 10 pixel one, even
        // when the name is given with its extension.
        int pixelWidth;  // 0: none
    } names[] = {{"icon", 20}, {"icon.png", 20}, {"only", 30}, {"plain.jpg", 7}, {"missing", 0}, {"", 0}};
    for (const auto& n : names) {
        auto img = Image::imageNamed(n.name);
        EXPECT_EQ(img ? img->pixelWidth() : 0, n.pixelWidth) << n.name;
    }
    // The bundle is shared by the process, so the path must not go on pointing at this test's
    // directory.
    ns::Bundle::mainBundle().setResourcePath({});
}

TEST(Image, NamesNotFoundInThePackageAreKeptUntilCleared) {
    testing_support::TempDir dir;
    writeFile(dir.path() / "found@2x.png", makePng(2, 2, halfRed));
    ns::Bundle::mainBundle().setResourcePath(dir.path());
    ui::MissingPictures::clear();

    // Screens on several threads ask at once; every miss is kept, no find is.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                Image::imageNamed("found");
                // A thread asks for two names 25 times each, and the names hold the thread's
                // number. Four threads thus give 8 names, however often they were asked for.
                Image::imageNamed("lost_" + std::to_string(t) + (i % 2 ? "_l" : ""));
            }
        });
    for (auto& thread : threads) thread.join();
    // An empty name is not recorded as missing, as the set below shows.
    Image::imageNamed("");
    EXPECT_EQ(ui::MissingPictures::names(),
              (std::set<std::string>{"lost_0", "lost_0_l", "lost_1", "lost_1_l", "lost_2", "lost_2_l",
                                     "lost_3", "lost_3_l"}));

    ui::MissingPictures::clear();
    EXPECT_TRUE(ui::MissingPictures::names().empty());
    ns::Bundle::mainBundle().setResourcePath({});
    // The name was found a moment ago, yet without a resource path it yields nothing, so an
    // earlier find doesn't answer for a name.
    EXPECT_EQ(Image::imageNamed("found"), nullptr);
    EXPECT_EQ(ui::MissingPictures::names(), std::set<std::string>{"found"})
        << "no package lacks every picture";
    ui::MissingPictures::clear();
}

TEST(Image, AFileIsDecodedOnceUntilItChanges) {
    auto& cache = ui::ImageMemoryCache::shared();
    // Emptied first because the byte count below is compared with an exact number: 3 x 2 pixels of
    // 4 bytes make 24.
    cache.clear();
    testing_support::TempDir dir;
    const auto file = dir.path() / "a.png";
    writeFile(file, makePng(3, 2, halfRed));
    auto first = Image::imageWithContentsOfFile(file);
    ASSERT_NE(first, nullptr);
    // Compares pointers: the second read must hand back the same object, not an equal copy.
    EXPECT_EQ(Image::imageWithContentsOfFile(file), first);
    EXPECT_EQ(cache.bytes(), 24u);

    // Written again, to another size: read again.
    writeFile(file, makePng(5, 2, halfRed));
    auto wider = Image::imageWithContentsOfFile(file);
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->pixelWidth(), 5);

    // Replaced at once by a file of the same size: read again.
    const auto blue = dir.path() / "blue.png";
    writeFile(blue, makePng(5, 2, [](int, int) -> std::array<unsigned char, 4> { return {0, 0, 255, 128}; }));
    // Guards the test itself: with equal lengths, neither the file's size nor the picture's can
    // reveal the replacement.
    ASSERT_EQ(std::filesystem::file_size(blue), std::filesystem::file_size(file));
    std::filesystem::rename(blue, file);
    auto replaced = Image::imageWithContentsOfFile(file);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->pixelAt(0, 0), 0x80000080u);

    // Gone: no picture, though its picture is still kept.
    std::filesystem::remove(file);
    // The file has to be looked at before the cache may answer, or a deleted picture would still
    // be shown.
    EXPECT_EQ(Image::imageWithContentsOfFile(file), nullptr);

    // With a bound of 0 every use reads the file again.
    writeFile(file, makePng(3, 2, halfRed));
    cache.setByteLimit(0);
    auto once = Image::imageWithContentsOfFile(file), again = Image::imageWithContentsOfFile(file);
    // The limit goes back before the assertions, since a failing ASSERT_NE leaves the test at once
    // and the shared cache would stay at 0 for later tests. Both pictures are still held, so their
    // addresses can be compared.
    cache.setByteLimit(ui::ImageMemoryCache::kDefaultByteLimit);
    ASSERT_NE(once, nullptr);
    EXPECT_NE(once, again);
}

TEST(Image, SolidColourResizableAndScaledCopies) {
    // The size is in points: 4 x 3 at scale 2 makes 8 x 6 pixels, and (7, 5) is the last of them.
    // Alpha 0.5 is 127.5 of 255 and rounds up to 0x80.
    auto red = Image::imageWithColor(ui::Color::rgba(1, 0, 0, 0.5), {4, 3}, 2);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->pixelWidth(), 8);
    EXPECT_EQ(red->size(), (Size{4, 3}));
    EXPECT_EQ(red->pixelAt(7, 5), 0x80800000u);

    auto stretch = red->resizableImage({1, 2, 1, 2});
    EXPECT_TRUE(stretch->isResizable());
    EXPECT_EQ(stretch->capInsets(), (ui::EdgeInsets{1, 2, 1, 2}));
    EXPECT_EQ(stretch->size(), red->size());
    // resizableImage returns a new picture and leaves the one it was called on as it was.
    EXPECT_FALSE(red->isResizable());

    // A left-black, right-white picture keeps its halves when scaled.
    auto halves = Image::imageWithData(makePng(4, 2, [](int x, int) -> std::array<unsigned char, 4> {
        unsigned char v = x < 2 ? 0 : 255;
        return {v, v, v, 255};
    }));
    auto big = halves->scaledToSize({8, 4});
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size(), (Size{8, 4}));
    EXPECT_EQ(big->scale(), 1);
    // Opposite corners are checked, well away from the seam in the middle where scaling may blend
    // black and white.
    EXPECT_EQ(big->pixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(big->pixelAt(7, 3), 0xFFFFFFFFu);
    // A target with no width has no pixels to hold, so the result is null and not an empty
    // picture.
    EXPECT_EQ(halves->scaledToSize({0, 4}), nullptr);
}

}  // namespace
