// The topic composer against the local platform server: a new topic and a report with their fields
// and photos, the title and content checks, the bar's buttons by field, and stopping an upload.
#include <gtest/gtest.h>

#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/TiebaSendTopicView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Drives the composer as a member would: open() builds the screen through the screen directory and
// keeps it in composer, a test fills the fields or the input bar, and send() presses the button
// and waits for the upload to end. What arrived is read back from the server's database or its
// recorded requests, and what the member sees from the toasts and the top screen.
class TiebaSendTopicViewTest : public ForumTestBase {
protected:
    // Kind 1 is a report and is given the topic it is about; for kind 0 the composer gets a null
    // value and the topic built here goes unused. ASSERT_TRUE works only in a function that
    // returns void, so the screen is handed on through the composer field.
    void open(int kind) {
        TiebaTopicInfo topic;
        topic.tiebaId = "52001";
        topic.topicId = "600005";
        topic.title = "晒晒我的茶席";
        composer = std::dynamic_pointer_cast<TiebaSendTopicView>(
            ScreenDirectory::open(screens::forum::composer, forumPage,
                                  kind == 1 ? ForumValues::topic(topic) : ns::Value::null(), kind));
        ASSERT_TRUE(composer);
        push(composer);
    }
    // Sends and waits until the overlay is gone.
    void send() {
        // An entry that the checks refuse leaves isSending() false, so the wait then ends at its
        // first look. Callers need the toast or the database to tell a sent topic from a refused
        // one.
        composer->sendBtn();
        ASSERT_TRUE(runUntil([&] {
            loop().drain();
            return !composer->isSending();
        }));
        settle();
    }
    std::shared_ptr<TiebaSendTopicView> composer;
};

TEST_F(TiebaSendTopicViewTest, ANewTopicWithAPhotoIsStoredAndTheScreenCloses) {
    signIn();
    open(0);
    composer->titleTextView()->setText("周末茶会");
    composer->inputBarView()->photoBtn();
    loop().drain();
    composer->inputBarView()->photoInputView()->addPhoto(
        ui::Image::imageWithColor(ui::Color::greenColor(), {200, 100}));
    EXPECT_EQ(composer->inputBarView()->photoCountButton()->title(), "1");
    send();  // empty content, one photo: allowed
    EXPECT_TRUE(shows("发表成功"));
    EXPECT_NE(nav->topViewController(), composer);
    // Member 31 is the one signIn() signs in. The inner count ties pictures to the topic by owner
    // kind and id, so a photo stored under another owner would give 0.
    const auto stored = server.database().query(
        "SELECT t.topicId, t.content, (SELECT COUNT(*) FROM forum_pictures p WHERE p.ownerKind = 'topic' AND "
        "p.ownerId = t.topicId) AS pictures FROM forum_topics t WHERE t.title = '周末茶会' AND t.userId = "
        "31");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["content"], "");
    EXPECT_EQ(stored[0]["pictures"], 1);
}

TEST_F(TiebaSendTopicViewTest, AReportIsFilledInAndSentWithTheTopic) {
    signIn();
    // Has to be set before the composer opens, because the first line of the prefilled content is
    // made from it.
    AppState::shared().tiebaName = "茶友论坛";
    open(1);
    EXPECT_EQ(composer->titleTextView()->text(), "【iPhone举报】");
    EXPECT_EQ(composer->contentTextView()->text(), "举报：茶友论坛\n晒晒我的茶席\n贴子ID：600005");
    composer->contentTextView()->setText(composer->contentTextView()->text() + "\n广告");
    send();
    EXPECT_TRUE(shows("举报成功"));
    const std::string body = server.lastRequests().back().body;
    // In a multipart body a blank line parts a field's headers from its value, hence the doubled
    // line break. The break after 600005 shows that the value ends there.
    EXPECT_NE(body.find("name=\"topicId\"\r\n\r\n600005\r\n"), std::string::npos);
    EXPECT_NE(body.find("贴子ID：600005\n广告"), std::string::npos);
    EXPECT_EQ(
        server.database().query("SELECT 1 FROM forum_reports WHERE topicId = 600005 AND userId = 31").size(),
        1u);
}

TEST_F(TiebaSendTopicViewTest, TheTopicMenuOpensTheReportOfItsTopic) {
    signIn();
    AppState::shared().tiebaName = "茶友论坛";
    auto topic = std::make_shared<TiebaTopicView>(info, "52001", "600005", std::nullopt);
    push(topic);
    topic->topicMoreBtn();
    loop().drain();
    // Taps the window at x 60, y 159 instead of calling the menu's handler, so the layout is
    // tested too; a menu laid out differently needs a new point here.
    ASSERT_TRUE(ui::EventInjector(window).tap({60, 20 + 44 + 80 + 15}));  // the report icon over "举报"
    loop().drain();
    settle();
    auto report = std::dynamic_pointer_cast<TiebaSendTopicView>(nav->topViewController());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->sendType(), TiebaSendTopicView::kReport);
    EXPECT_EQ(report->titleTextView()->text(), "【iPhone举报】");
    EXPECT_NE(report->contentTextView()->text().find("贴子ID：600005"), std::string::npos);
}

TEST_F(TiebaSendTopicViewTest, TitlesUpTo36CharactersAndSomeContentAreRequired) {
    signIn();
    open(0);
    struct Case {
        std::string title, content;
        const char* toast;
    } cases[] = {
        {std::string(37 * 3, 'x').substr(0, 37), "内容", "标题超长,最多36个字~"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七", "内容",
         "标题超长,最多36个字~"},
        {"标题", "", "内容不能为空"},
    };
    // One composer serves all the cases, since a refused entry leaves it open. The toasts are
    // cleared each time because the first two cases expect the same text, and a leftover one would
    // satisfy the second.
    for (const Case& c : cases) {
        composer->titleTextView()->setText(c.title);
        composer->contentTextView()->setText(c.content);
        composer->sendBtn();
        loop().drain();
        EXPECT_TRUE(shows(c.toast)) << c.title;
        EXPECT_FALSE(composer->isSending());
        clearToasts();
    }
    composer->titleTextView()->setText(std::string(36, 'x'));
    composer->contentTextView()->setText("正文");
    send();
    EXPECT_TRUE(shows("发表成功")) << "36 characters are fine";
}

TEST_F(TiebaSendTopicViewTest, OnlyTheContentFieldTakesEmotesAndPhotos) {
    signIn();
    open(0);
    auto bar = composer->inputBarView();
    bar->textFieldDidBeginEditing(*composer->titleTextView());
    EXPECT_FALSE(bar->photoButton()->isEnabled());
    EXPECT_FALSE(bar->emoteButton()->isEnabled());
    bar->textViewShouldBeginEditing(*composer->contentTextView());
    EXPECT_TRUE(bar->photoButton()->isEnabled());
    bar->emoteBtn();
    loop().drain();
    EXPECT_TRUE(bar->isUp() || bar->frame().maxY() == composer->sView()->bounds().height());
    bar->emoteInputView()->emoteBtn(3);
    EXPECT_EQ(composer->contentTextView()->text(), "#(吐舌)");
    // A single press takes away the whole emote code, five characters, not just its closing
    // bracket.
    bar->emoteInputView()->deleteBtn();
    EXPECT_EQ(composer->contentTextView()->text(), "");
    bar->downBtn();
    advance(0.5);
    EXPECT_DOUBLE_EQ(bar->frame().y(), composer->sView()->bounds().height() - 44);
}

TEST_F(TiebaSendTopicViewTest, StoppingAnUploadSaysItMayHaveBeenStoredAndKeepsEverything) {
    signIn();
    open(0);
    // With the answer held back the upload stays under way until releaseHeld(), so send() can't be
    // used here: it would wait for an end that doesn't come.
    server.setFault("servlet", "sendTopic", {platform_server::Fault::Kind::Hold});
    composer->titleTextView()->setText("慢慢发");
    composer->contentTextView()->setText("正文");
    composer->sendBtn();
    loop().drain();
    ASSERT_TRUE(composer->isSending());
    EXPECT_FALSE(composer->sendingView()->isHidden());
    composer->cancelBtn();
    loop().drain();
    EXPECT_TRUE(composer->sendingView()->isHidden());
    EXPECT_TRUE(shows("已取消发送，内容可能已经发出，请稍后刷新查看"));
    // The order matters: the answer is let go, the worker that receives it finishes, and only then
    // does the loop run what it left behind. Checking earlier would pass before the late answer
    // had a chance to close the screen.
    server.releaseHeld();
    loop().joinWorkers();
    loop().drain();
    EXPECT_EQ(nav->topViewController(), composer) << "the late answer is dropped";
    EXPECT_EQ(composer->titleTextView()->text(), "慢慢发");
    EXPECT_EQ(composer->contentTextView()->text(), "正文");
}

}  // namespace
