#pragma once

#include <string>
#include <utility>
#include <vector>

// The feeds the platform server serves from its seed (files/rss/), with the titles and dates of
// their items in order.
using FeedRows = std::vector<std::pair<std::string, std::string>>;

struct SeededFeed {
    const char* name;
    FeedRows rows;
};

inline const std::vector<SeededFeed>& seededFeeds() {
    static const std::vector<SeededFeed> feeds = {
        {"teanews.xml",
         {{"新茶上市：明前龙井 New Longjing has arrived", "Mon, 14 Dec 2026 09:30:00 +0800"},
          {"周六品茶会 Saturday tasting & talk", "Tue, 15 Dec 2026 18:00:00 +0800"},
          {"冬季营业时间 Winter opening hours", "Wed, 16 Dec 2026 08:00:00 +0800"}}},
        // GB18030 bytes.
        {"gbnews.xml", {{"普洱茶价格回暖", "2026-12-10 10:00"}, {"铁观音秋茶开采", "2026-12-11 15:20"}}},
        // "pubdate" before "pubDate", whichever comes first; an item without a title keeps its date.
        {"pubdate.xml",
         {{"Tea art class", "2026-12-20 14:00"},
          {"Both dates given", "2026-12-21 10:00"},
          {"", "Mon, 21 Dec 2026 09:00:00 +0800"}}},
        {"noitems.xml", {}},
        {"notxml.xml", {}},
    };
    return feeds;
}
