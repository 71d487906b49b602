// The long lists of the platform server paged from their first page to their last, 20 rows a page,
// as the client pages them: the news of a column, the products of a sort, a member's orders and
// the topics of a forum, each holding the number of rows given as the run's argument. The time per
// page at 20 000 rows is compared with the time at 2000: flat is 1.3x or less.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PlatformServer/Server.h"
#include "PlatformServer/Soap.h"
#include "bench/support/Comparison.h"

namespace {

using nlohmann::json;

// A list of the seeded server, its rows added by `seed` (with the row count as its parameter).
struct PagedList {
    const char* service;
    const char* method;
    json request;      // without its paging members
    const char* seed;  // SQL with one parameter: the number of rows
};

const PagedList kNews = {
    "info.ws",
    "list",
    {{"interfaces", "900"}},
    "INSERT INTO news_columns (id, appId, name) VALUES (900, 100001, 'bench');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
    "INSERT INTO news (id, columnId, title, note, picture, picWidth, picHeight, badge, createTime) "
    "SELECT 100000 + i, 900, 'news ' || i, 'note ' || i, 'news/n1.png', 320, 180, i % 4, "
    "'2026-12-01 10:00:00' FROM n"};
const PagedList kProducts = {
    "cms.ws",
    "products",
    {{"sortId", "900"}, {"orderBy", "0"}},
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
    "INSERT INTO products (id, appId, sortId, title, priceCents, productSum, picture, pictures, description) "
    "SELECT 100000 + i, 100001, 900, 'product ' || i, 1000 + i % 500, 10, 'p.png', 'p.png', '' FROM n"};
const PagedList kOrders = {
    "business.ws",
    "orderList",
    {{"appId", "100001"}, {"memberId", "31"}},
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
    "INSERT INTO shop_orders (id, groupId, number, status, type, memberId, createTime) "
    "SELECT 100000 + i, 303, 'B' || i, 3, 1, 31, printf('2026-11-%02d 10:00:00', 1 + i % 28) FROM n"};
const PagedList kTopics = {
    "tieba.ws",
    "main",
    {{"tiebaId", "900"}, {"userId", "31"}},
    "INSERT INTO forums (tiebaId, appId, name) VALUES (900, 100001, 'bench');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
    "INSERT INTO forum_topics (topicId, tiebaId, userId, subTime, title, content) "
    "SELECT 1000000 + i, 900, 31, '2026-12-01 10:00:00', 'topic ' || i, 'text' FROM n"};

std::string envelope(const std::string& method, const json& request) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           method + " xmlns=\"http://ws.lumora.test\"><json>" + platform_server::xmlEscape(request.dump()) +
           "</json></" + method + "></soap:Body></soap:Envelope>";
}

void pageThrough(benchmark::State& state, const PagedList& list) {
    const long long rows = state.range(0);
    const long long pageSize = 20;
    platform_server::Server server;
    if (!server.start()) return state.SkipWithError(server.error().c_str());
    std::string seed = list.seed;
    // The statements of the seed, each given the row count.
    for (size_t start = 0; start < seed.size();) {
        const size_t end = seed.find(';', start);
        const std::string statement = seed.substr(start, end == std::string::npos ? end : end - start);
        if (statement.find("?1") != std::string::npos)
            server.database().run(statement, {rows});
        else
            server.database().run(statement);
        start = end == std::string::npos ? seed.size() : end + 1;
    }
    httplib::Client client("127.0.0.1", server.port());
    const long long pages = (rows + pageSize - 1) / pageSize;
    for (auto _ : state) {
        for (long long number = 1; number <= pages; ++number) {
            json request = list.request;
            request["currPage"] = std::to_string(number);
            request["pageSize"] = std::to_string(pageSize);
            auto res = client.Post(std::string("/") + list.service, envelope(list.method, request),
                                   "text/xml; charset=utf-8");
            // Every page holds rows: a refused or empty page would time nothing.
            if (!res || res->status != 200 || res->body.find("\"item\":[{") == std::string::npos)
                return state.SkipWithError("a page was not answered with its rows");
        }
    }
    state.counters["time_per_page"] =
        benchmark::Counter(static_cast<double>(state.iterations() * pages),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NewsListPages(benchmark::State& state) {
    pageThrough(state, kNews);
}
void BM_ProductListPages(benchmark::State& state) {
    pageThrough(state, kProducts);
}
void BM_OrderListPages(benchmark::State& state) {
    pageThrough(state, kOrders);
}
void BM_TopicListPages(benchmark::State& state) {
    pageThrough(state, kTopics);
}

BENCHMARK(BM_NewsListPages)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProductListPages)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderListPages)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TopicListPages)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool added = [] {
    for (const char* name : {"NewsListPages", "ProductListPages", "OrderListPages", "TopicListPages"}) {
        const std::string run = std::string("BM_") + name;
        addComparison(std::string("server paging, ") + name + ": time per page",
                      {"20 000 rows", run + "/20000/real_time"}, {"2000 rows", run + "/2000/real_time"},
                      "time_per_page");
    }
    return true;
}();

}  // namespace
