/*
 * Checks the feed reader on raw bytes, with no view or server involved. Seeded files and feeds
 * written inline pass through decodeFeed, which yields UTF-8 text or nothing, and readItems, which
 * turns bytes into a list of items. The cases cover encodings, which elements count as an item's
 * own, and documents that declare entities.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Classes/Forms/DynamicRSSFeedReader.h"
#include "PlatformServer/Server.h"
#include "tests/Classes/Forms/SeededFeeds.h"
#include "tests/support/TestSupport.h"

namespace {

// Opened in binary so the bytes reach the reader as stored, which matters for the feed that is not
// UTF-8. A file that cannot be opened gives an empty string.
std::string seedFeed(const std::string& name) {
    std::ifstream in(platform_server::Server::defaultSeedDir() / "files" / "rss" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

FeedRows titlesAndDates(const std::vector<DynamicRSSCellInfo>& items) {
    FeedRows out;
    for (const auto& item : items) out.emplace_back(item.title, item.pubdate);
    return out;
}

TEST(DynamicRSSFeedReaderTest, ReadsEachSeededFeed) {
    for (const auto& feed : seededFeeds()) {
        SCOPED_TRACE(feed.name);
        const std::string bytes = seedFeed(feed.name);
        // Stops at a seed file that could not be read, before its empty bytes are taken for a
        // parsing fault.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(titlesAndDates(DynamicRSSFeedReader::readItems(bytes)), feed.rows);
    }
    // The other fields of an item, its link as the feed writes it.
    const auto items = DynamicRSSFeedReader::readItems(seedFeed("teanews.xml"));
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].author, "茶馆小编");
    EXPECT_EQ(items[0].description, "<p>今年的明前龙井已经到店。</p>");
    EXPECT_EQ(items[0].link, "\n        {{server}}/rss/pages/longjing.html\n      ");
    EXPECT_EQ(items[1].author, "");
}

TEST(DynamicRSSFeedReaderTest, GB18030FeedIsConvertedAndItsDeclarationNamesUtf8) {
    const std::string bytes = seedFeed("gbnews.xml");
    ASSERT_EQ(bytes.find("普洱"), std::string::npos);  // not UTF-8 on the wire
    const auto text = DynamicRSSFeedReader::decodeFeed(bytes);
    ASSERT_TRUE(text);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the
    // declaration must have been rewritten along with the text.
    EXPECT_EQ(text->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text->find("普洱茶价格回暖"), std::string::npos);
    // A UTF-8 text is taken as it is, even when its declaration names another encoding.
    const std::string declaredGb =
        "<?xml version='1.0' encoding='gb2312'?><rss><item><title>龙井</title></item></rss>";
    EXPECT_EQ(DynamicRSSFeedReader::decodeFeed(declaredGb), declaredGb);
    EXPECT_EQ(DynamicRSSFeedReader::readItems(declaredGb)[0].title, "龙井");
    EXPECT_FALSE(DynamicRSSFeedReader::decodeFeed(""));
    EXPECT_TRUE(DynamicRSSFeedReader::readItems("\xff\xff\xff").empty());
}

TEST(DynamicRSSFeedReaderTest, ItemsAnywhereAndOnlyTheirOwnChildren) {
    const std::string feed = R"(<?xml version="1.0"?>
<feed xmlns:atom="http://www.w3.org/2005/Atom">
  <item><title>top</title><atom:link href="x"/><link>http://a.test/1</link><link>http://a.test/2</link></item>
  <section><deep><item><title>deep <b>bold</b> part</title><extra><title>not mine</title></extra></item></deep></section>
  <item/>
</feed>)";
    const auto items = DynamicRSSFeedReader::readItems(feed);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].title, "top");
    // The namespaced atom:link comes first but is not taken, and of the two plain links the first
    // wins.
    EXPECT_EQ(items[0].link, "http://a.test/1");
    // Text inside nested markup is joined in order, while the title under extra belongs to a
    // grandchild and is left out.
    EXPECT_EQ(items[1].title, "deep bold part");
    // An item with no children still takes a place in the list, with every field at its default.
    EXPECT_EQ(items[2], DynamicRSSCellInfo{});
}

TEST(DynamicRSSFeedReaderTest, EntitiesAreNotExpandedAndNothingOutsideIsRead) {
    testing_support::TempDir dir;
    const auto secret = dir.path() / "secret.txt";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the reader runs.
    std::ofstream(secret) << "TOP-SECRET-CONTENT";
    const std::string external = R"(<?xml version="1.0"?>
<!DOCTYPE rss [<!ENTITY xxe SYSTEM "file://)" +
                                 secret.string() + R"(">
<!ENTITY remote SYSTEM "http://127.0.0.1:9/evil.dtd">]>
<rss><channel><item><title>before &xxe; after</title><description>&remote;</description></item></channel></rss>)";
    auto items = DynamicRSSFeedReader::readItems(external);
    for (const auto& item : items) {
        EXPECT_EQ(item.title.find("TOP-SECRET"), std::string::npos);
        EXPECT_EQ(item.description.find("TOP-SECRET"), std::string::npos);
    }
    ASSERT_EQ(items.size(), 1u);
    // The two spaces are those on either side of the reference, which itself adds nothing.
    EXPECT_EQ(items[0].title, "before  after");

    const std::string externalDtd = R"(<?xml version="1.0"?>
<!DOCTYPE rss SYSTEM "file://)" + secret.string() +
                                    R"(">
<rss><channel><item><title>plain</title></item></channel></rss>)";
    items = DynamicRSSFeedReader::readItems(externalDtd);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "plain");

    // Each level refers ten times to the one before: lol1 is 10 copies of "lol", lol2 is 100, and
    // lol9 would be 10^9 copies, about 3 billion characters.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<rss><channel><item><title>&lol9;</title><pubDate>today</pubDate></item></channel></rss>";
    items = DynamicRSSFeedReader::readItems(laughs);
    size_t text = 0;
    for (const auto& item : items) text += item.title.size() + item.description.size() + item.pubdate.size();
    // An empty list passes as well, so the reader may either reject the document or keep the item
    // without expanding its title.
    EXPECT_LT(text, 100u);
}

}  // namespace
