// The feed reader beside bare libxml2 on the same bytes: a feed of 5000 items (about 2 MB), read
// by DynamicRSSFeedReader (encoding check, parse, "//item", the fields of each item) and by libxml2
// alone (parse, "//item", the text of the same children of each item). The comparison gives the
// reader's time over libxml2's; the target is 1.5x or less.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/Forms/DynamicRSSFeedReader.h"
#include "bench/support/Comparison.h"

namespace {

constexpr int kItems = 5000;

const std::string& feed() {
    static const std::string text = [] {
        std::string out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
            "<title>茶馆新闻 Tea House News</title><link>http://127.0.0.1/</link>\n";
        for (int i = 0; i < kItems; ++i) {
            const std::string n = std::to_string(i);
            out +=
                "<item><title>新茶上市第" + n + "期：明前龙井 New Longjing has arrived, issue " + n +
                "</title>\n<link>\n  http://127.0.0.1/rss/pages/item-" + n +
                ".html\n</link>\n<author>茶馆小编</author>\n<description><![CDATA[<p>今年的明前龙井已经到店，"
                "欢迎品尝。This year's first Longjing is here; come and taste it. Item " +
                n + ".</p>]]></description>\n<pubDate>Mon, 14 Dec 2026 09:30:00 +0800</pubDate></item>\n";
        }
        return out + "</channel></rss>\n";
    }();
    return text;
}

void readWithReader(benchmark::State& state) {
    const std::string& bytes = feed();
    for (auto _ : state) {
        auto items = DynamicRSSFeedReader::readItems(bytes);
        if (items.size() != kItems) state.SkipWithError("wrong item count");
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void readWithLibxml2(benchmark::State& state) {
    const std::string& bytes = feed();
    static const char* names[] = {"title", "author", "link", "description", "pubDate"};
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8",
                                    XML_PARSE_NOBLANKS | XML_PARSE_NONET);
        xmlXPathContext* context = xmlXPathNewContext(doc);
        xmlXPathObject* found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//item"), context);
        std::vector<std::string> texts;
        texts.reserve(kItems * 5);
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
            for (xmlNode* child = found->nodesetval->nodeTab[i]->children; child; child = child->next) {
                if (child->type != XML_ELEMENT_NODE) continue;
                if (std::none_of(std::begin(names), std::end(names), [&](const char* name) {
                        return xmlStrEqual(child->name, reinterpret_cast<const xmlChar*>(name));
                    }))
                    continue;
                xmlChar* content = xmlNodeGetContent(child);
                texts.emplace_back(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
        }
        if (found->nodesetval->nodeNr != kItems) state.SkipWithError("wrong item count");
        benchmark::DoNotOptimize(texts);
        xmlXPathFreeObject(found);
        xmlXPathFreeContext(context);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Both are timed several times, their runs in a shuffled order, so that each meets the same load on
// a shared machine; the comparison takes the best run of each.
constexpr int kRepetitions = 9;
const bool interleaved = addDefaultArgument("--benchmark_enable_random_interleaving=true");

double best(const std::vector<double>& figures) {
    return *std::min_element(figures.begin(), figures.end());
}

const bool registered = [] {
    using Run = std::pair<const char*, void (*)(benchmark::State&)>;
    for (auto [name, run] :
         {Run{"FeedReader/5000items", readWithReader}, Run{"Libxml2XPath/5000items", readWithLibxml2}})
        benchmark::RegisterBenchmark(name, run)
            ->Repetitions(kRepetitions)
            ->ComputeStatistics("best", best)
            ->Unit(benchmark::kMillisecond);
    const std::string bestRun = "/repeats:" + std::to_string(kRepetitions) + "_best";
    addComparison("reading a feed of 5000 items (" + std::to_string(feed().size() / 1024) +
                      " KB), time against bare libxml2 XPath (1.5x or less)",
                  {"feed reader", "FeedReader/5000items" + bestRun},
                  {"libxml2", "Libxml2XPath/5000items" + bestRun});
    return true;
}();

}  // namespace
