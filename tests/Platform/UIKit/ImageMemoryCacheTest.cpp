/*
 * Checks a cache that holds decoded pictures by key up to a limit in bytes and drops the least
 * recently used when a new one would pass it. The fixture gives a test its own cache, so the
 * limits set here leave the shared one alone. The small pictures have one size, which lets a limit
 * be read as a number of pictures. A lookup counts as use, so the order of calls in a test decides
 * what is kept.
 */
#include "Platform/UIKit/ImageMemoryCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ui::Image;
using ui::ImageMemoryCache;

// A picture of 4 x 4 pixels: 64 bytes.
std::shared_ptr<const Image> picture() {
    return Image::imageWithColor(ui::Color::redColor(), {4, 4});
}

constexpr size_t kPictureBytes = 64;

class ImageMemoryCacheTest : public ::testing::Test {
protected:
    ImageMemoryCache cache;
    // A lookup also marks a key as used, so the last key found here becomes the most recent one
    // and the order of the argument affects later evictions.
    std::vector<std::string> kept(const std::vector<std::string>& keys) {
        std::vector<std::string> out;
        for (const auto& key : keys)
            if (cache.image(key)) out.push_back(key);
        return out;
    }
};

TEST_F(ImageMemoryCacheTest, TheLeastRecentlyUsedGoFirstWhenTheBytesPassTheBound) {
    cache.setByteLimit(3 * kPictureBytes);
    auto a = picture();
    cache.insert("a", a);
    cache.insert("b", picture());
    cache.insert("c", picture());
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);
    EXPECT_EQ(cache.image("a"), a);  // a is now the most recently used
    cache.insert("d", picture());
    // When d needed room the order of use was b, c, a, so b had to go.
    EXPECT_EQ(kept({"a", "b", "c", "d"}), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);

    // A key given a new picture holds only the new one.
    auto other = picture();
    cache.insert("c", other);
    EXPECT_EQ(cache.image("c"), other);
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);

    // A lower bound lets the least recently used go at once; 0 keeps nothing.
    cache.setByteLimit(kPictureBytes);
    EXPECT_EQ(kept({"a", "c", "d"}), (std::vector<std::string>{"c"}));
    cache.setByteLimit(0);
    EXPECT_EQ(cache.bytes(), 0u);
    cache.insert("e", picture());
    EXPECT_EQ(cache.image("e"), nullptr);
}

TEST_F(ImageMemoryCacheTest, APictureUnderSeveralKeysCountsOnceAndOneLargerThanTheBoundIsNotKept) {
    cache.setByteLimit(2 * kPictureBytes);
    auto shared = picture();
    cache.insert("file", shared);
    cache.insert("address", shared);
    EXPECT_EQ(cache.bytes(), kPictureBytes);
    cache.remove("file");
    EXPECT_EQ(cache.image("address"), shared);
    EXPECT_EQ(cache.bytes(), kPictureBytes);
    cache.remove("address");
    EXPECT_EQ(cache.bytes(), 0u);

    cache.insert("big", Image::imageWithColor(ui::Color::redColor(), {8, 5}));  // 160 bytes
    EXPECT_EQ(cache.image("big"), nullptr);
    cache.insert("small", picture());
    cache.clear();
    EXPECT_EQ(cache.image("small"), nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(ImageMemoryCache::shared().byteLimit(), ImageMemoryCache::kDefaultByteLimit);
}

TEST_F(ImageMemoryCacheTest, WorkersShareItWhileTheBoundHolds) {
    cache.setByteLimit(10 * kPictureBytes);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([this, w] {
            for (int i = 0; i < 2000; ++i) {
                // 25 keys compete for the room of 10 pictures, so the threads keep evicting one
                // another's entries; the offset of 7 starts them on different keys.
                const std::string key = std::to_string((w * 7 + i) % 25);
                if (!cache.image(key)) cache.insert(key, picture());
                if (i % 100 == 0) cache.remove(key);
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_LE(cache.bytes(), 10 * kPictureBytes);
    // Pictures here are 64 bytes, so a remainder would show a count damaged by the threads.
    EXPECT_EQ(cache.bytes() % kPictureBytes, 0u);
}

}  // namespace
