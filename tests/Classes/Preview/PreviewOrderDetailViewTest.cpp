/*
 * Drives the order detail screen and checks what it shows, sends and writes back. A test pushes
 * the screen on the navigation stack, lets the fetch settle, acts by a tap or a direct call, and
 * then looks at the view tree, the toasts, the recorded SOAP requests and the list's row. The row
 * is shared with the screen, which is how a test sees the status the screen stores in it. One
 * fixture swaps in its own order and handleOrder methods over a JSON order it holds; the other
 * plays whole rounds against the platform's stored orders, so there each step builds on the one
 * before.
 */
#include "Classes/Preview/PreviewOrderDetailView.h"

#include <mutex>

#include <gtest/gtest.h>

#include "Classes/Preview/HandleOrderHistoryView.h"
#include "Classes/Preview/PreviewCancelReasonView.h"
#include "Classes/Preview/PreviewExpressView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewPaypalWebView.h"
#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/ImageRepresentation.h"
#include "Platform/UIKit/Label.h"
#include "PlatformServer/Soap.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Kind = platform_server::Fault::Kind;

// SetUp writes a plain white picture under each of these names, so tests tell buttons and
// separators apart by file name, not by pixels. A picture that a test looks for must be listed
// here, or the screen may not find it in the temporary package.
const char* const kPictures[] = {
    "sys_pre_ship.png",       "sys_pre_cancelorder.png", "sys_pre_confirmorder.png",
    "sys_pre_applineh.png",   "sys_pre_shadowbg.png",    "sys_pre_express.png",
    "sys_pre_ordertype1.png", "sys_pre_ordertype2.png",  "sys_pre_ordertype3.png",
    "sys_pre_ordertype4.png", "sys_pre_ordertype5.png",  "sys_pre_ordertype6.png"};

// The picture's name as the screens ask for it (the package's "@2x" files included).
std::string fileName(const std::shared_ptr<const ui::Image>& image) {
    // A view without a picture yields a text that equals no picture name, so the searches below
    // pass over it without a null check of their own.
    if (!image) return "(none)";
    std::string name = fs::path(image->path()).filename().string();
    if (auto at = name.find("@2x."); at != std::string::npos) name.erase(at, 3);
    return name;
}

// An order as business.ws order gives it.
json sampleOrder(int status, int type) {
    // The figures agree with each other: 2 + 1 + 1 pieces make 4, and 2 × 18.00 + 25.50 + 40.00
    // make 101.50. A reason is present whatever the status, so a card that leaves it out must have
    // decided by the status and not by the field being absent.
    return {
        {"retFlag", true},
        {"orderNumber", "NO20150301001"},
        {"status", status},
        {"type", type},
        {"contact", {{"name", "王芳"}, {"address", "杭州市西湖区文三路 90 号"}, {"phone", "13800000000"}}},
        {"clinchTime", "2015-03-01 10:20:30"},
        {"msg", ""},
        {"reason", "买错了"},
        {"item", json::array({{{"picPath", "http://127.0.0.1:9/none.png"},
                               {"title", "绿茶"},
                               {"number", 2},
                               {"price", "18.00"}},
                              {{"picPath", ""}, {"title", "红茶"}, {"number", 1}, {"price", "25.50"}},
                              {{"picPath", ""}, {"title", "白茶"}, {"number", 1}, {"price", "40.00"}}})},
        {"totalNumber", 4},
        {"totalPrice", "101.50"},
        {"logId", "shunfeng"},
        {"logNum", "SF1002003"},
        {"logisticUrl", "http://127.0.0.1:9/express?no=SF1002003"}};
}

// The order screen against the local server, whose order and handleOrder methods answer from the
// order the test sets (a successful handleOrder moves it to the status it asked for).
class PreviewOrderDetailViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // Read before anything below can fail: an ASSERT that stops SetUp still leads to TearDown,
        // which puts this path back.
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        for (const char* name : kPictures) {
            auto png =
                ui::imagePNGRepresentation(*ui::Image::imageWithColor(ui::Color::whiteColor(), {4, 4}));
            ASSERT_TRUE(png);
            ASSERT_TRUE(ns::FileManager::writeFileAtomically(package.path() / name, *png));
        }
        ns::Bundle::mainBundle().setResourcePath(package.path());
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", "7"}, {"userName", "chayu_maker"}}),
                             PreviewKeys::kLoginUserDefaults);
        setOrder(sampleOrder(0, 2));
        // Answers with the order as it stands at the time of the call, so a setOrder between two
        // fetches changes the next reply. The copy is made while the lock is still held.
        server.registerMethod("business.ws", "order", [this](const json&, platform_server::MethodContext&) {
            std::lock_guard lock(mutex);
            return order;
        });
        server.registerMethod("business.ws", "handleOrder",
                              [this](const json& request, platform_server::MethodContext&) {
                                  std::lock_guard lock(mutex);
                                  // Without a true retFlag the order stays as it is, like a
                                  // refusal by the platform. The request carries the status as
                                  // text, so "-1" is turned into the number -1 that the order
                                  // reply uses.
                                  if (handleReply.value("retFlag", false))
                                      order["status"] = std::stoi(request["status"].get<std::string>());
                                  return handleReply;
                              });
    }
    void TearDown() override {
        // Comes first so that an answer kept back by a Hold fault is let go before the base
        // fixture takes its parts down.
        server.releaseHeld();
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }

    // Takes the lock because the server's handler reads the order and may do so while the test is
    // running. The same holds for setHandleReply.
    void setOrder(json o) {
        std::lock_guard lock(mutex);
        order = std::move(o);
    }
    void setHandleReply(json r) {
        std::lock_guard lock(mutex);
        handleReply = std::move(r);
    }

    // Opens the screen the way a list would, from a row with status 0, and returns once the fetch
    // has settled. The row's memberId "m88" differs from the signed-in user "7", which shows in
    // the requests which of the two was sent: the fetch uses the row's, an action the user's. Each
    // call makes a new row, so a row kept from an earlier screen is no longer the one checked.
    std::shared_ptr<PreviewOrderDetailView> showOrder() {
        row = std::make_shared<ns::Value>(
            ns::Dictionary{{"id", 501}, {"number", "NO20150301001"}, {"status", 0}, {"memberId", "m88"}});
        auto screen = std::make_shared<PreviewOrderDetailView>();
        screen->setAppId("100001");
        screen->setGroupId("31");
        screen->setOrderDict(row);
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Lets the toasts of the last step go.
    void clearToasts() { advance(2); }

    // The requests of a method since the last clearRequests(), as JSON.
    std::vector<json> requests(const std::string& method) {
        // Keeps the calls of the named method in the order they were recorded and unpacks the JSON
        // text inside the SOAP parameter "json". Comparing parsed objects makes the order of the
        // keys irrelevant.
        std::vector<json> out;
        for (const auto& r : server.lastRequests()) {
            auto call = platform_server::parseSoapCall(r.body);
            if (call && call->method == method) out.push_back(json::parse(call->parameters["json"]));
        }
        return out;
    }

    // A hidden bar counts as having no buttons, whatever it still contains. The names come in
    // subview order, so comparing the result with a list checks the order of the buttons too.
    static std::vector<std::string> barPictures(const PreviewOrderDetailView& screen) {
        std::vector<std::string> out;
        if (!screen.bottomView() || screen.bottomView()->isHidden()) return out;
        for (const auto& v : screen.bottomView()->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) out.push_back(fileName(b->image()));
        return out;
    }
    // Unlike barPictures this ignores whether the bar is hidden, and it needs the bar to exist.
    // The result is null if no button has the picture.
    static std::shared_ptr<ui::Button> barButton(const PreviewOrderDetailView& screen,
                                                 const std::string& picture) {
        for (const auto& v : screen.bottomView()->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && fileName(b->image()) == picture)
                return b;
        return nullptr;
    }
    // The visible label of the card whose text is this, or none.
    static std::shared_ptr<ui::Label> cardLabel(const PreviewOrderDetailView& screen,
                                                const std::string& text) {
        // Walks the whole tree below the scroll view with an explicit stack, since labels may be
        // nested in other views.
        std::vector<std::shared_ptr<ui::View>> stack(screen.scrollView()->subviews().begin(),
                                                     screen.scrollView()->subviews().end());
        while (!stack.empty()) {
            auto v = stack.back();
            stack.pop_back();
            // Dropping a hidden view here also drops everything inside it, because its children
            // are never pushed. A label that is itself visible but sits in a hidden parent is
            // therefore not found.
            if (v->isHidden()) continue;
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v); l && l->text() == text) return l;
            stack.insert(stack.end(), v->subviews().begin(), v->subviews().end());
        }
        return nullptr;
    }
    // The frames of the card's separators, top to bottom.
    static std::vector<ui::Rect> separators(const PreviewOrderDetailView& screen) {
        // Looks at direct children of the scroll view alone and does not sort them: "top to
        // bottom" holds as long as the screen adds its separators in that order.
        std::vector<ui::Rect> out;
        for (const auto& v : screen.scrollView()->subviews())
            if (auto p = std::dynamic_pointer_cast<ui::ImageView>(v);
                p && fileName(p->image()) == "sys_pre_applineh.png")
                out.push_back(p->frame());
        return out;
    }

    // The folder that serves as the bundle's resource path while a test runs.
    testing_support::TempDir package;
    fs::path savedBundle;
    // Guards order and handleReply, which the test sets and the server's handlers use.
    std::mutex mutex;
    json order;
    // By default an action succeeds and brings no message, so the screen has to show its own text.
    json handleReply = {{"retFlag", true}};
    // The list's record of the order, held by test and screen together; it stays readable after
    // the screen is gone.
    std::shared_ptr<ns::Value> row;
};

TEST_F(PreviewOrderDetailViewTest, TheActionBarFollowsStatusAndPayType) {
    // Type 2 is cash on delivery and type 1 is online payment, as the card's texts in the next
    // test show. The same status can give different bars: status 0 offers cancel and confirm for
    // type 2 but nothing for type 1, while status 4 offers cancel for type 1 alone. Status 7
    // checks that an unknown value offers nothing.
    const struct {
        int status, type;
        std::vector<std::string> buttons;
        bool logistics;
    } cases[] = {
        {0, 2, {"sys_pre_cancelorder.png", "sys_pre_confirmorder.png"}, false},
        {0, 1, {}, false},
        {4, 1, {"sys_pre_cancelorder.png"}, false},
        {4, 0, {}, false},
        {1, 1, {"sys_pre_ship.png"}, false},
        {1, 2, {"sys_pre_ship.png"}, false},
        {2, 1, {}, true},
        {3, 2, {}, true},
        {-1, 2, {}, false},
        {7, 2, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + " type " + std::to_string(c.type));
        setOrder(sampleOrder(c.status, c.type));
        auto screen = showOrder();
        EXPECT_EQ(barPictures(*screen), c.buttons);
        if (c.buttons.size() == 2) {
            // Two buttons are spread evenly over the 320 wide bar: 50 free on the left, 186 - (50
            // + 84) = 52 between them, and 320 - (186 + 84) = 50 on the right.
            EXPECT_EQ(barButton(*screen, "sys_pre_cancelorder.png")->frame(), ui::Rect(50, 7, 84, 38));
            EXPECT_EQ(barButton(*screen, "sys_pre_confirmorder.png")->frame(), ui::Rect(186, 7, 84, 38));
        } else if (c.buttons.size() == 1) {
            // A single button is centred: (320 - 84) / 2 = 118.
            EXPECT_EQ(barButton(*screen, c.buttons[0])->frame(), ui::Rect(118, 7, 84, 38));
        }
        // The bar keeps its place at the bottom, y = 499, even in the cases where it is hidden.
        EXPECT_EQ(screen->bottomView()->frame(), ui::Rect(0, 548 - 49, 320, 49));
        // The logistics button and the "none" text exclude each other: each case must show one of
        // them and not both.
        EXPECT_EQ(!screen->viewExpressButton()->isHidden(), c.logistics);
        EXPECT_EQ(cardLabel(*screen, "物流信息：无") != nullptr, !c.logistics);
        EXPECT_EQ(cardLabel(*screen, "取消原因：") != nullptr, c.status == -1);
        // The fetched status goes back into the list's own record of the row.
        EXPECT_EQ((*row)["status"].intValue(), c.status);
        // Takes the screen off again so that the next case does not pile up on top of it.
        nav->popViewController(false);
    }
}

TEST_F(PreviewOrderDetailViewTest, TheCardShowsTheOrderAndAlwaysScrolls) {
    // Status -1 is needed here because the cancel reason is shown for a cancelled order.
    setOrder(sampleOrder(-1, 2));
    auto screen = showOrder();
    const auto sent = requests("order");
    ASSERT_EQ(sent.size(), 1u);
    // The row holds the id as the number 501, but the request must carry it as text. memberId is
    // the buyer's from the row, not the signed-in user's.
    EXPECT_EQ(sent[0], (json{{"appId", "100001"}, {"memberId", "m88"}, {"id", "501"}}));

    for (const char* text : {"订单号：NO20150301001", "下单时间：2015-03-01 10:20:30", "商品数量：4",
                             "101.50", "货到付款", "付款方式：", "无", "买错了", "绿茶", "数量：2", "25.50"})
        EXPECT_TRUE(cardLabel(*screen, text)) << text;
    auto delivery = cardLabel(*screen, "王芳;杭州市西湖区文三路 90 号;13800000000");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->frame().y(), 53);
    // Wider than its line, the address wraps: its height is the text's plus 6.
    EXPECT_GT(delivery->frame().height(), 26);
    EXPECT_FALSE(cardLabel(*screen, "付款方式：￥"));

    // One separator under the texts, a short one under each item but the last, a full one under the
    // last, one under the total and one under the payment.
    const auto lines = separators(*screen);
    // With three items that is 1 + 3 + 1 + 1 = 6.
    ASSERT_EQ(lines.size(), 6u);
    // Each item takes 64 in height, so the lines lie 64, 128 and 192 below the first. The short
    // ones are inset by 32 on both sides (32 + 256 + 32 = 320), the full one by 8 (8 + 304 + 8 =
    // 320).
    EXPECT_EQ(lines[1], ui::Rect(32, lines[0].maxY() + 64, 256, 1));
    EXPECT_EQ(lines[2], ui::Rect(32, lines[0].maxY() + 128, 256, 1));
    EXPECT_EQ(lines[3], ui::Rect(8, lines[0].maxY() + 192, 304, 1));
    EXPECT_EQ(cardLabel(*screen, "商品数量：4")->frame().y(), lines[3].y() + 7);
    const double tall = screen->scrollView()->contentSize().height;
    EXPECT_GT(tall, screen->scrollView()->bounds().height());

    // Without items the goods count follows the first separator; a short card still scrolls.
    json bare = sampleOrder(2, 1);
    // A text in place of the array, with contact and message gone altogether: the card must cope
    // with fields of another type and with absent ones.
    bare["item"] = "none";
    bare.erase("contact");
    bare.erase("msg");
    setOrder(bare);
    screen = showOrder();
    // The three item lines fall away, 6 - 3 = 3, which leaves those under the texts, the total and
    // the payment.
    ASSERT_EQ(separators(*screen).size(), 3u);
    EXPECT_EQ(cardLabel(*screen, "商品数量：4")->frame().y(), separators(*screen)[0].maxY() + 7);
    EXPECT_TRUE(cardLabel(*screen, "在线支付"));
    // The reply still contains this reason; with status 2 it must not appear.
    EXPECT_FALSE(cardLabel(*screen, "买错了"));
    // One point more than the visible height is what makes a card that would fit scrollable.
    EXPECT_EQ(screen->scrollView()->contentSize().height, screen->scrollView()->bounds().height() + 1);
}

TEST_F(PreviewOrderDetailViewTest, AFailedFetchSaysSoAndKeepsTheCard) {
    auto screen = showOrder();
    // The first fetch succeeds on purpose: it fills the card that the failing refreshes below must
    // leave alone.
    ASSERT_TRUE(cardLabel(*screen, "订单号：NO20150301001"));
    // A null reply leaves the server's order as it was, and a null toast means that no message is
    // checked. The first two cases fail on the way; the last two reach the screen as readable
    // replies it cannot show as an order.
    const struct {
        const char* name;
        Kind fault;
        json reply;
        const char* toast;
    } cases[] = {
        {"dropped", Kind::Drop, nullptr, "网络连接失败！"},
        {"HTTP 500", Kind::Http500, nullptr, "网络连接错误"},
        {"refused", Kind::None, {{"retFlag", false}, {"retMsg", "订单不存在"}}, "订单不存在"},
        {"no order number", Kind::None, {{"retFlag", true}, {"status", 3}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        // Removes the fault of the case before, or the replies of the later cases would not get
        // through.
        server.clearFaults();
        if (c.fault != Kind::None) server.setFault("business.ws", "order", {c.fault, 0});
        if (!c.reply.is_null()) setOrder(c.reply);
        screen->refreshData();
        settle();
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
        }
        EXPECT_FALSE(screen->dicView()->isAnimating());
        EXPECT_TRUE(cardLabel(*screen, "订单号：NO20150301001"));
        // Two buttons belong to the first fetch, status 0 and type 2. The last reply names status
        // 3, which would hide the bar if the screen had taken it over.
        EXPECT_EQ(barPictures(*screen).size(), 2u);
    }
    // The reply without an order number still told the list the new status.
    EXPECT_EQ((*row)["status"].intValue(), 3);
}

TEST_F(PreviewOrderDetailViewTest, EachActionSendsItsRequestShowsItsMessageAndReloadsOnSuccess) {
    // Each action names the status it wants: confirm goes from 0 to 1, ship from 1 to 2, cancel
    // from 4 to -1. The request has the same eight fields each time; the reason is filled for a
    // cancel and the courier fields for a shipment, and the others stay empty texts. The memberId
    // "7" is the signed-in user.
    const struct {
        const char* name;
        int status, type;
        std::function<void(PreviewOrderDetailView&)> act;
        json sent;
        const char* success;
        std::vector<std::string> barAfter;
    } cases[] = {
        {"confirm",
         0,
         2,
         [](PreviewOrderDetailView& s) { s.confirmOrderBtn(); },
         {{"id", "501"},
          {"memberId", "7"},
          {"groupId", "31"},
          {"status", "1"},
          {"reason", ""},
          {"logId", ""},
          {"logNum", ""},
          {"retMsg", "确认订单"}},
         "确认订单成功！",
         {"sys_pre_ship.png"}},
        {"ship",
         1,
         2,
         [](PreviewOrderDetailView& s) { s.shipOrder("shunfeng", "SF1002003"); },
         {{"id", "501"},
          {"memberId", "7"},
          {"groupId", "31"},
          {"status", "2"},
          {"reason", ""},
          {"logId", "shunfeng"},
          {"logNum", "SF1002003"},
          {"retMsg", "确认发货"}},
         "确认发货成功！",
         {}},
        {"cancel",
         4,
         1,
         [](PreviewOrderDetailView& s) { s.cancelOrder("缺货"); },
         {{"id", "501"},
          {"memberId", "7"},
          {"groupId", "31"},
          {"status", "-1"},
          {"reason", "缺货"},
          {"logId", ""},
          {"logNum", ""},
          {"retMsg", "取消订单"}},
         "取消订单成功！",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        // Needed in each round, because the handler has moved the order of the round before to
        // another status.
        setOrder(sampleOrder(c.status, c.type));
        setHandleReply({{"retFlag", true}});
        auto screen = showOrder();
        // Forgets the fetch made on opening, so that the one "order" request counted below can be
        // told to be the reload.
        server.clearRequests();
        c.act(*screen);
        settle();
        const auto sent = requests("handleOrder");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.sent);
        EXPECT_TRUE(shows(c.success));
        // The order is fetched again: the card, the bar and the list's row follow its new status.
        EXPECT_EQ(requests("order").size(), 1u);
        EXPECT_EQ(barPictures(*screen), c.barAfter);
        // Compared as text because the row holds a number while the request holds a string.
        EXPECT_EQ((*row)["status"].description(), c.sent["status"].get<std::string>());
        EXPECT_FALSE(screen->dicView()->isAnimating());

        // A refusal shows the platform's message and leaves the order as it was.
        clearToasts();
        // The success above changed the order, so both server and screen are brought back to the
        // starting status before the same action is tried again.
        setOrder(sampleOrder(c.status, c.type));
        setHandleReply({{"retFlag", false}, {"retMsg", "订单已被处理"}});
        screen->refreshData();
        settle();
        server.clearRequests();
        c.act(*screen);
        settle();
        EXPECT_TRUE(shows("订单已被处理"));
        // A refusal changes nothing on the server, so the screen does not fetch again.
        EXPECT_TRUE(requests("order").empty());
        EXPECT_EQ((*row)["status"].intValue(), c.status);
        nav->popViewController(false);
    }
}

TEST_F(PreviewOrderDetailViewTest, NetworkFailuresOfAnActionAreToldApart) {
    // A dropped connection has a message of its own. An HTTP error, an unreadable answer and a
    // refusal without retMsg share the action's failure text. On success a retMsg from the
    // platform takes the place of the screen's own success text.
    const struct {
        Kind fault;
        json reply;
        const char* toast;
    } cases[] = {
        {Kind::Drop, nullptr, "网络连接失败！"},
        {Kind::Http500, nullptr, "确认订单失败！"},
        {Kind::Garbage, nullptr, "确认订单失败！"},
        {Kind::None, {{"retFlag", false}}, "确认订单失败！"},
        {Kind::None, {{"retFlag", true}, {"retMsg", "已确认"}}, "已确认"},
    };
    // One screen serves all cases. The successful one has to stay last, since it moves the order
    // on from status 0.
    auto screen = showOrder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        clearToasts();
        server.clearFaults();
        if (c.fault != Kind::None) server.setFault("business.ws", "handleOrder", {c.fault, 0});
        if (!c.reply.is_null()) setHandleReply(c.reply);
        screen->confirmOrderBtn();
        settle();
        EXPECT_TRUE(shows(c.toast));
        // Also a condition for the next case: while an action counts as running, confirmOrderBtn
        // sends nothing.
        EXPECT_FALSE(screen->isHandling());
    }
}

TEST_F(PreviewOrderDetailViewTest, NoSecondActionWhileOneRuns) {
    auto screen = showOrder();
    auto confirm = barButton(*screen, "sys_pre_confirmorder.png");
    auto cancel = barButton(*screen, "sys_pre_cancelorder.png");
    ASSERT_TRUE(confirm && cancel);
    server.clearRequests();
    // The first action goes in as a real tap, so the button's wiring is tested along with the
    // method behind it.
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(confirm));
    EXPECT_TRUE(screen->isHandling());
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    // Neither a second tap nor an answer of the courier or reason screen sends anything more.
    input.tapView(confirm);
    screen->confirmOrderBtn();
    screen->cancelOrder("缺货");
    screen->shipOrder("shunfeng", "SF1");

    // The actions stay off until the reload after the success has ended.
    server.setFault("business.ws", "order", {Kind::Hold, 0});
    ASSERT_TRUE(runUntil([&] { return shows("确认订单成功！"); }, 30));
    EXPECT_TRUE(screen->isHandling());
    EXPECT_FALSE(confirm->isEnabled());
    server.releaseHeld();
    settle();
    // Five attempts were made, two taps and three direct calls, and one request went out.
    EXPECT_EQ(requests("handleOrder").size(), 1u);
    EXPECT_FALSE(screen->isHandling());
    // Looked up anew because the reload has changed the bar: the order is now at status 1, which
    // offers shipping. The confirm and cancel pointers belong to the bar before it.
    auto ship = barButton(*screen, "sys_pre_ship.png");
    ASSERT_TRUE(ship);
    EXPECT_TRUE(ship->isEnabled());
}

TEST_F(PreviewOrderDetailViewTest, LogisticsNeedCourierNumberAndAddress) {
    for (const char* missing : {"logId", "logNum", "logisticUrl"}) {
        SCOPED_TRACE(missing);
        clearToasts();
        // Status 2 shows the logistics button even when one of the values is empty; the values are
        // checked when the button is tapped.
        json o = sampleOrder(2, 1);
        o[missing] = "";
        setOrder(o);
        auto screen = showOrder();
        ASSERT_FALSE(screen->viewExpressButton()->isHidden());
        ASSERT_TRUE(ui::EventInjector(window).tapView(screen->viewExpressButton()));
        // Runs what the tap has queued, so that a page pushed by mistake would be on the stack
        // before the check below.
        loop().drain();
        EXPECT_TRUE(shows("物流单号无效！"));
        EXPECT_EQ(nav->topViewController(), screen);
        nav->popViewController(false);
    }
}

// The screens of a handling round against the platform's own orders of app 100001 (owner: user 7).
class PreviewOrderFlowTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        // The real pictures are used here, because this fixture also writes a snapshot of the
        // screen.
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        signIn("7");
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }
    // Replaces the stored login as a whole. Actions take their memberId from it, so calling this
    // decides on whose behalf the order is handled.
    void signIn(const std::string& userId) {
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", userId}}), PreviewKeys::kLoginUserDefaults);
    }
    // The row starts with status 9, a value that none of these tests expects, so a later 0 can
    // only have come from the fetch.
    std::shared_ptr<PreviewOrderDetailView> open(int id, int buyer) {
        row = std::make_shared<ns::Value>(ns::Dictionary{{"id", id}, {"memberId", buyer}, {"status", 9}});
        auto screen = std::make_shared<PreviewOrderDetailView>();
        screen->setAppId("100001");
        screen->setGroupId("301");
        screen->setOrderDict(row);
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Taps the action bar's button that shows this picture.
    bool tapAction(const PreviewOrderDetailView& screen, const std::string& picture) {
        // False means that no button has the picture or that the tap did not arrive, so callers
        // wrap the call in an ASSERT.
        for (const auto& v : screen.bottomView()->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && fileName(b->image()) == picture)
                return ui::EventInjector(window).tapView(b);
        return false;
    }
    // Drains the loop first, because a tap may push its screen from queued work. The result is
    // null when the top screen is of another class, which tests both that a screen opened and
    // which one.
    template <class Screen>
    std::shared_ptr<Screen> top() {
        loop().drain();
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }

    fs::path savedBundle;
    std::shared_ptr<ns::Value> row;
};

TEST_F(PreviewOrderFlowTest, AnOrderIsConfirmedShippedAndItsLogisticsAndLogOpen) {
    // Installed before the screen is opened, so that the layout already uses real text sizes when
    // the snapshot is drawn.
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    auto screen = open(1001, 21);
    EXPECT_TRUE(shows("订单号：202612140001"));
    EXPECT_TRUE(shows("明前龙井 250g"));
    EXPECT_EQ((*row)["status"].intValue(), 0);
    // Checks that the picture can be written; its content is not compared with anything.
    ASSERT_TRUE(render::Snapshot::writePng(*window, testing_support::outDir() / "preview-order-detail.png"));

    ASSERT_TRUE(tapAction(*screen, "sys_pre_confirmorder.png"));
    settle();
    EXPECT_TRUE(shows("确认订单成功！"));
    EXPECT_EQ((*row)["status"].intValue(), 1);

    // Lets the confirmation toast go before the next step.
    advance(2);
    ASSERT_TRUE(tapAction(*screen, "sys_pre_ship.png"));
    auto courier = top<PreviewExpressView>();
    ASSERT_TRUE(courier);
    courier->textField()->setText("AAE123");
    courier->shipBtn();
    settle();
    // The courier screen has to leave by itself and hand its values back; the test does not pop
    // it.
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(shows("确认发货成功！"));
    EXPECT_EQ((*row)["status"].intValue(), 2);
    EXPECT_TRUE(screen->bottomView()->isHidden());

    ASSERT_TRUE(ui::EventInjector(window).tapView(screen->viewExpressButton()));
    auto page = top<PreviewPaypalWebView>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isExpress());
    EXPECT_EQ(page->urlStr(), screen->detailDict()["logisticUrl"].description());
    // Without this the comparison above would also pass with two empty texts.
    EXPECT_FALSE(page->urlStr().empty());
    nav->popViewController(false);

    ASSERT_TRUE(ui::EventInjector(window).tapView(screen->historyButton()));
    auto log = top<HandleOrderHistoryView>();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->orderId(), "1001");
    settle();
    // The log ends with the two steps just taken.
    const auto& steps = log->totalArray();
    // The order may have earlier steps in its log, so the test asks for at least two and counts
    // from the end. It must be an ASSERT: with fewer entries size() - 2 would wrap around to a
    // huge index.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2]["ordersStatus"].intValue(), 1);
    EXPECT_EQ(steps.back()["ordersStatus"].intValue(), 2);
}

TEST_F(PreviewOrderFlowTest, AnUnpaidOrderIsCancelledWithItsReason) {
    auto screen = open(1005, 22);
    ASSERT_TRUE(tapAction(*screen, "sys_pre_cancelorder.png"));
    auto reason = top<PreviewCancelReasonView>();
    ASSERT_TRUE(reason);
    // The blanks around the text are deliberate: the card must show the reason without them.
    reason->msgTextView()->setText("  买家要求取消 ");
    reason->doneBtn();
    settle();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(shows("取消订单成功！"));
    EXPECT_EQ((*row)["status"].intValue(), -1);
    EXPECT_TRUE(shows("取消原因："));
    EXPECT_TRUE(shows("买家要求取消"));
    EXPECT_TRUE(screen->bottomView()->isHidden());
}

TEST_F(PreviewOrderFlowTest, TheOwnersRefusalsShowThePlatformsMessage) {
    // Someone else's session may not handle the order; going back from the reason screen sends nothing.
    signIn("8");
    auto screen = open(1008, 22);
    ASSERT_TRUE(tapAction(*screen, "sys_pre_confirmorder.png"));
    settle();
    EXPECT_TRUE(shows("无权处理该订单"));
    EXPECT_EQ((*row)["status"].intValue(), 0);
    advance(2);
    // From here on, any request of any method would fail the check below, a reload included.
    server.clearRequests();
    ASSERT_TRUE(tapAction(*screen, "sys_pre_cancelorder.png"));
    ASSERT_TRUE(top<PreviewCancelReasonView>());
    // Leaves the reason screen without doneBtn, the way a user goes back.
    nav->popViewController(false);
    settle();
    EXPECT_TRUE(server.lastRequests().empty());
    EXPECT_FALSE(screen->bottomView()->isHidden());
    EXPECT_EQ(screen->bottomView()->subviews().size(), 2u);
}

TEST(PreviewOrderDetailPictures, ThePackageHoldsTheActionPictures) {
    // There is no fixture here to restore the path, so the test does it itself at the end.
    const auto saved = ns::Bundle::mainBundle().resourcePath();
    ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
    const struct {
        const char* name;
        // Sizes are in points. The three action pictures measure 84 by 38, the same as the bar's
        // button frames, so they are shown unscaled.
        ui::Size points;
    } pictures[] = {{"sys_pre_ship.png", {84, 38}},
                    {"sys_pre_confirmorder.png", {84, 38}},
                    {"sys_pre_cancelorder.png", {84, 38}},
                    {"sys_pre_express.png", {54, 24}}};
    for (const auto& p : pictures) {
        auto image = ui::Image::imageNamed(p.name);
        // EXPECT rather than ASSERT, so that a failure does not skip restoring the bundle path.
        // The null check comes first and keeps a missing picture from being dereferenced.
        EXPECT_TRUE(image && image->size() == p.points) << p.name;
    }
    ns::Bundle::mainBundle().setResourcePath(saved);
}

// An order left while an action is on its way is let go at once: the late answer says nothing and
// fetches nothing, and the list's row keeps its status.
TEST_F(PreviewOrderDetailViewTest, AnOrderLeftDuringAnActionIsLetGoAndTheLateAnswerIsDropped) {
    auto screen = showOrder();
    server.clearRequests();
    clearToasts();
    // Hold lets the request reach the server but keeps the answer back until it is released.
    server.setFault("business.ws", "handleOrder", {Kind::Hold, 0});
    screen->confirmOrderBtn();
    // Makes sure the action is really on its way. Leaving earlier might mean that no answer is
    // outstanding and the test would prove nothing.
    ASSERT_TRUE(runUntilServer([&] { return received("handleOrder"); }));
    auto weak = leave(screen);
    // Checked while the answer is still held: if the running request owned the screen, the weak
    // pointer would not have expired yet.
    EXPECT_TRUE(weak.expired()) << "no worker keeps the order screen";
    releaseAndSettle();
    EXPECT_FALSE(shows("确认订单成功！"));
    EXPECT_TRUE(requests("order").empty());
    // Readable although the screen is gone, because the test holds the row as well.
    EXPECT_EQ((*row)["status"].intValue(), 0);
}

}  // namespace
