/*
 * Checks the replies of cms.ws, business.ws and member.ws for one shop app: paging, sorting, exact
 * prices, comments, the cart, favourites and search. The class's own call() adds the app id to
 * each request and passes it on to the fixture, and products() builds the usual list request on
 * top of that. Several tests write first and then read the result back, so the order of calls
 * inside a test is part of what it checks. Expected counts come from the seed data plus the writes
 * made earlier in the same test.
 */
#include <map>

#include <gtest/gtest.h>

#include "tests/PlatformServer/ServerFixture.h"

namespace {

using nlohmann::json;

// The shop's product, comment, cart and favourite methods on a fresh server (seed 040: sorts 12,
// 13 and 14 of app 100001; member 31's purchases, cart and favourites).
class ProductMethodsTest : public ServerFixture {
protected:
    json call(const std::string& service, const std::string& method, const json& request) {
        // This call() hides the fixture's function of the same name, so the qualified name is
        // needed to reach the one that takes four arguments.
        return ServerFixture::call(service, method, request, {{"appId", "100001"}});
    }
    json products(const std::string& sortId, const std::string& orderBy, int page) {
        return call("cms.ws", "products",
                    {{"sortId", sortId},
                     {"orderBy", orderBy},
                     {"currPage", std::to_string(page)},
                     {"pageSize", "20"},
                     {"keyword", ""},
                     {"type", "0"}});
    }
    // Turns a price text into whole cents, so that prices compare as numbers and without rounding:
    // "99.09" gives 99 * 100 + 9 = 9909. As text, "99.09" would sort after "257.47". The price
    // must have a point followed by exactly two digits.
    static long long cents(const json& price) {
        const std::string text = price.get<std::string>();
        const auto dot = text.find('.');
        return std::stoll(text.substr(0, dot)) * 100 + std::stoll(text.substr(dot + 1));
    }
};

TEST_F(ProductMethodsTest, ProductsComePagedInTheOrderAskedWithExactPrices) {
    json first = products("12", "0", 1);
    EXPECT_EQ(first["count"], 60);
    ASSERT_EQ(first["item"].size(), 20u);
    EXPECT_EQ(first["item"][0]["id"], 4001);
    EXPECT_EQ(first["item"][0]["price"], "99.09");
    EXPECT_FALSE(first.contains("item2"));
    // Sixty products at 20 a page fill three pages. The page after the last is an empty list, not
    // an error.
    EXPECT_EQ(products("12", "0", 3)["item"].size(), 20u);
    EXPECT_TRUE(products("12", "0", 4)["item"].empty());
    struct Case {
        const char* orderBy;
        const char* key;
        bool descending;
    };
    for (Case c : {Case{"1", "price", false}, Case{"2", "price", true}, Case{"4", "soldCount", true}}) {
        // Gathers all three pages into one list, so the order is also checked where one page ends
        // and the next begins.
        std::vector<long long> values;
        for (int page = 1; page <= 3; ++page) {
            const json reply = products("12", c.orderBy, page);
            // Prices arrive as text and need cents(), while soldCount is already a number.
            for (const auto& row : reply["item"])
                values.push_back(std::string(c.key) == "price" ? cents(row["price"])
                                                               : row[c.key].get<long long>());
        }
        // Without this check a short or empty list would pass the loop below unnoticed.
        ASSERT_EQ(values.size(), 60u);
        // Neighbours may be equal, so products with the same price or sales can come in either
        // order.
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_TRUE(c.descending ? values[i - 1] >= values[i] : values[i - 1] <= values[i])
                << c.orderBy << " " << i;
    }
    // With type 1 the reply also carries item2, the gallery entries that were absent for type 0
    // above.
    json gallery =
        call("cms.ws", "products", {{"sortId", "12"}, {"currPage", "1"}, {"pageSize", "20"}, {"type", "1"}});
    ASSERT_EQ(gallery["item2"].size(), 4u);
    EXPECT_NE(gallery["item2"][0]["galleryPic"].get<std::string>().find("b_gallery_spring.png"),
              std::string::npos);
    EXPECT_EQ(call("cms.ws", "products", {{"sortId", "14"}, {"currPage", "1"}, {"pageSize", "50"}})["count"],
              29);
    // Pages count from 1, so page 0 is refused.
    EXPECT_EQ(call("cms.ws", "products", {{"sortId", "12"}, {"currPage", "0"}})["retFlag"], false);
}

TEST_F(ProductMethodsTest, AProductShowsItsPicturesStockDescriptionAndTheMembersFavourite) {
    json p = call("cms.ws", "product", {{"id", "4003"}, {"memberId", "31"}});
    EXPECT_EQ(p["retFlag"], true);
    EXPECT_EQ(p["price"], "257.47");
    EXPECT_EQ(p["oriPrice"], "321.83");
    EXPECT_EQ(p["isRebate"], 1);
    EXPECT_EQ(p["productSum"], 112);
    EXPECT_EQ(p["isFavorite"], true);
    const std::string pictures = p["productPic"].get<std::string>();
    EXPECT_EQ(std::count(pictures.begin(), pictures.end(), ';'), 2);
    // The description is sent form-encoded: %2B stands for a plus sign and + for a space, so this
    // piece decodes to "2+1 ".
    EXPECT_NE(p["mainPara"].get<std::string>().find("2%2B1+"), std::string::npos);
    // The same product without member 31 is no favourite, so the flag depends on who asks.
    EXPECT_EQ(call("cms.ws", "product", {{"id", "4003"}, {"memberId", ""}})["isFavorite"], false);
    EXPECT_EQ(call("cms.ws", "product", {{"id", "4130"}})["retFlag"], false);  // off sale
    EXPECT_EQ(call("cms.ws", "product", {{"id", "1"}})["retFlag"], false);
}

// The size a product gives for its picture is the pixel size of the picture served at its address,
// which the lists use for the picture's frame.
TEST_F(ProductMethodsTest, AProductsPictureSizeIsThatOfThePictureServed) {
    // Remembers the size of each picture, so an address shared by many products is downloaded only
    // once.
    std::map<std::string, std::pair<long long, long long>> served;  // by address: width, height
    int sized = 0;
    for (const char* sort : {"12", "13", "14"}) {
        // Three pages of 20 are asked for in each sort. Sort 14 has only 29 products, so its third
        // page adds no rows.
        for (int page = 1; page <= 3; ++page) {
            const json reply = products(sort, "0", page);
            for (const auto& row : reply["item"]) {
                if (!row.contains("picWidth")) continue;
                ++sized;
                const std::string address = row["picPath"].get<std::string>();
                if (!served.count(address)) {
                    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
                    // The address must begin with this server's own base, which is then cut off
                    // because the client takes only the path.
                    ASSERT_EQ(address.rfind(base, 0), 0u) << address;
                    auto res = client->Get(address.substr(base.size()));
                    ASSERT_TRUE(res && res->status == 200) << address;
                    const std::string& png = res->body;
                    // Checks the eight-byte PNG signature, and that the file is long enough for
                    // the reads up to byte 23 below.
                    ASSERT_TRUE(png.size() > 24 && png.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) << address;
                    // Reads four bytes with the highest first, as PNG stores its numbers: 0, 0, 1,
                    // 44 gives 256 + 44 = 300. The cast keeps bytes from 128 up from counting as
                    // negative where char is signed.
                    auto word = [&png](size_t at) {
                        long long value = 0;
                        for (size_t i = at; i < at + 4; ++i)
                            value = value * 256 + static_cast<unsigned char>(png[i]);
                        return value;
                    };
                    // The width starts at byte 16, after the 8-byte signature and the 4-byte
                    // length and 4-byte type of the first chunk. The height follows it at byte 20.
                    served[address] = {word(16), word(20)};  // the header's width and height
                }
                EXPECT_EQ(row["picWidth"].get<long long>(), served[address].first) << address;
                EXPECT_EQ(row["picHeight"].get<long long>(), served[address].second) << address;
            }
        }
    }
    // Rows without a size are skipped above, so this makes sure that enough rows were really
    // compared.
    EXPECT_GT(sized, 100);
    EXPECT_EQ(served.size(), 6u) << "each of the six product pictures";
}

TEST_F(ProductMethodsTest, CommentsFilterByScoreAndAPurchaseIsCommentedOnce) {
    json all = call("cms.ws", "commentList",
                    {{"productId", "4001"}, {"type", "0"}, {"currPage", "3"}, {"pageSize", "20"}});
    // The listCount is the total for the filter, so page 3 of 20 holds the last 45 - 40 = 5
    // comments.
    EXPECT_EQ(all["listCount"], 45);
    EXPECT_EQ(all["item"].size(), 5u);
    json bad = call("cms.ws", "commentList",
                    {{"productId", "4001"}, {"type", "3"}, {"currPage", "1"}, {"pageSize", "20"}});
    EXPECT_EQ(bad["listCount"], 15);
    for (const auto& row : bad["item"]) EXPECT_EQ(row["score"], 3);

    const std::string text150(150, 'x');
    struct Case {
        json request;
        bool accepted;
    };
    // The order matters. The first three requests for purchase 5001 fail on the score 4, a text of
    // one character and a text of 151, and must not use the purchase up. The 150-character text is
    // then accepted, after which the same purchase is refused.
    const Case cases[] = {{{{"id", "5001"}, {"score", "4"}, {"content", "很好的茶"}}, false},
                          {{{"id", "5001"}, {"score", "1"}, {"content", "好"}}, false},
                          {{{"id", "5001"}, {"score", "1"}, {"content", text150 + "x"}}, false},
                          {{{"id", "5006"}, {"score", "1"}, {"content", "已经评价过"}}, false},
                          {{{"id", "5001"}, {"score", "1"}, {"content", text150}}, true},
                          {{{"id", "5001"}, {"score", "1"}, {"content", "再评一次"}}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(call("cms.ws", "commentProduct", c.request)["retFlag"], c.accepted) << c.request.dump();
    // Both lists are read after the one accepted comment, so their sizes already include its
    // effect.
    json waiting = call("cms.ws", "commentByUser", {{"userId", "31"}, {"type", "0"}});
    EXPECT_EQ(waiting["item"].size(), 4u);
    json commented = call("cms.ws", "commentByUser", {{"userId", "31"}, {"type", "1"}});
    ASSERT_EQ(commented["item"].size(), 4u);
    EXPECT_EQ(call("cms.ws", "commentDetail", {{"interfaces", "9002"}})["replyContent"],
              "非常抱歉，已为您补寄一份。");
}

TEST_F(ProductMethodsTest, TheCartHoldsNoMoreThanTheStockAndFavouritesNeedAMember) {
    const json member{{"appId", "100001"}, {"memberId", "31"}};
    // Adds the given fields to a copy of the member's request. A field present in both takes the
    // value from extra.
    auto with = [&](json extra) {
        json r = member;
        r.update(extra);
        return r;
    };
    EXPECT_EQ(
        call("business.ws", "myShoppingCare", with({{"currPage", "1"}, {"pageSize", "999"}}))["totalNumber"],
        3);
    // These services answer with the number 0 or 1. JSON true does not equal 1, so the comparisons
    // also fix the type of retFlag.
    EXPECT_EQ(call("business.ws", "saveShopping", with({{"productId", "4009"}, {"number", "1"}}))["retFlag"],
              0);  // none in stock
    EXPECT_EQ(call("business.ws", "saveShopping", with({{"productId", "4001"}, {"number", "1"}}))["retFlag"],
              1);
    EXPECT_EQ(call("business.ws", "saveShopping", with({{"productId", "4001"}, {"number", "1"}}))["retFlag"],
              1);
    json cart = call("business.ws", "myShoppingCare", with({{"currPage", "1"}, {"pageSize", "999"}}));
    // The two additions of 4001 raise the number of pieces from 3 to 5 but share one line, which
    // makes three lines in the cart.
    EXPECT_EQ(cart["totalNumber"], 5);
    EXPECT_EQ(cart["count"], 3);
    EXPECT_EQ(cart["totalPrice"], "1035.20");  // 2 x 336.66 + 163.70 + 2 x 99.09, in exact cents
    EXPECT_EQ(
        call("business.ws", "saveShopping",
             {{"appId", "100001"}, {"memberId", "99"}, {"productId", "4001"}, {"number", "1"}})["retFlag"],
        0);

    EXPECT_EQ(call("member.ws", "saveFavorites", with({{"productId", "4005"}}))["retFlag"], 1);
    // Saving the same product again is refused with a message for the user, and the list below
    // still holds it once at the top.
    json again = call("member.ws", "saveFavorites", with({{"productId", "4005"}}));
    EXPECT_EQ(again["retFlag"], 0);
    EXPECT_FALSE(again["retMsg"].get<std::string>().empty());
    json favourites = call("member.ws", "myFavorites", with({{"currPage", "1"}, {"pageSize", "1000"}}));
    EXPECT_EQ(favourites["count"], 4);
    EXPECT_EQ(favourites["item"][0]["productId"], 4005);
    // A product that has gone off sale stays among the favourites and is marked by its status.
    EXPECT_EQ(favourites["item"][1]["productId"], 4130);
    EXPECT_EQ(favourites["item"][1]["status"], 0);  // off sale
    EXPECT_EQ(favourites["item"][0]["status"], 1);
    // A favourite can be removed by its product's id or, as in the next call, by its own id.
    // Repeating a removal answers 0.
    EXPECT_EQ(call("member.ws", "deleteFavoritesProduct", with({{"productId", "4005"}}))["retFlag"], 1);
    EXPECT_EQ(call("member.ws", "deleteFavorites", with({{"id", "7001"}}))["retFlag"], 1);
    EXPECT_EQ(call("member.ws", "deleteFavorites", with({{"id", "7001"}}))["retFlag"], 0);
    EXPECT_EQ(call("member.ws", "deleteFavorites",
                   {{"appId", "100001"}, {"memberId", "32"}, {"id", "7002"}})["retFlag"],
              0);
}

TEST_F(ProductMethodsTest, SearchFindsProductsNewsOrBoth) {
    // The local variable hides the products() helper within this test.
    json products = call("cms.ws", "search",
                         {{"searchType", "1"}, {"keyWord", "龙井"}, {"currPage", "1"}, {"pageSize", "20"}});
    // The matching ids are eight apart, and (4056 - 4008) / 8 + 1 = 7.
    EXPECT_EQ(products["productCount"], 7);  // 4008, 4016, ... 4056
    ASSERT_EQ(products["productItems"].size(), 7u);
    EXPECT_EQ(products["productItems"][0]["id"], 4008);
    EXPECT_FALSE(products.contains("infoItems"));
    json both = call("cms.ws", "search",
                     {{"searchType", "0"}, {"keyWord", ""}, {"currPage", "1"}, {"pageSize", "5"}});
    EXPECT_EQ(both["productCount"], 129);  // every product on sale
    EXPECT_EQ(both["productItems"].size(), 5u);
    EXPECT_GT(both["infoCount"].get<long long>(), 0);
    // The number of news items is not fixed here, only that there are some and that a page holds
    // at most five.
    EXPECT_LE(both["infoItems"].size(), 5u);
    // A percent sign is a wildcard in an SQL LIKE pattern. It must be searched for as a plain
    // character, or it would match every product.
    EXPECT_EQ(call("cms.ws", "search", {{"searchType", "1"}, {"keyWord", "%"}})["productCount"], 0);
    EXPECT_EQ(call("cms.ws", "search", {{"searchType", "3"}, {"keyWord", ""}})["retFlag"], false);
}

}  // namespace
