// The comment and reply input on the topic and floor screens against the local platform server: the
// bar's buttons by mode, the emote keyboard and the whole-code delete, the photo strip, the checks
// before sending, a comment with photos that ends up in the topic, and what stays after each outcome.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumUpload.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

class TiebaInputViewTest : public ForumTestBase {
protected:
    // Topic 600005 has five floors, all on its first page.
    void openTopic(const std::string& topicId = "600005") {
        topic = std::make_shared<TiebaTopicView>(info, "52001", topicId, std::nullopt);
        push(topic);
        topic->commentBtn();
        loop().drain();
        advance(0.5);  // the keyboard up
        input = inputIn(topic->sView());
        ASSERT_TRUE(input);
    }
    static std::shared_ptr<TiebaInputView> inputIn(const std::shared_ptr<ui::View>& sView) {
        for (const auto& view : sView->subviews())
            if (auto found = std::dynamic_pointer_cast<TiebaInputView>(view)) return found;
        return nullptr;
    }
    void type(const std::string& text) {
        ASSERT_TRUE(ui::EventInjector(window).typeText(text));
        loop().drain();
    }
    void backspace() {
        ui::EventInjector(window).deleteBackward();
        loop().drain();
    }
    // Sends and waits for the outcome.
    void send() {
        input->sendBtn();
        ASSERT_TRUE(runUntil([&] {
            loop().drain();
            return input->sendButton()->isEnabled();
        }));
        settle();
    }
    static std::shared_ptr<const ui::Image> photo(const ui::Color& colour) {
        return ui::Image::imageWithColor(colour, {400, 300});
    }

    std::shared_ptr<TiebaTopicView> topic;
    std::shared_ptr<TiebaInputView> input;
};

TEST_F(TiebaInputViewTest, CommentsHaveTheCameraButtonAndRepliesDoNot) {
    signIn();
    openTopic();
    ASSERT_TRUE(input->photoButton());
    EXPECT_DOUBLE_EQ(input->photoButton()->frame().x(), 5);
    EXPECT_DOUBLE_EQ(input->emoteButton()->frame().x(), 40);
    EXPECT_TRUE(input->inputTextView()->isFirstResponder());
    EXPECT_EQ(input->defLabel()->text(), "我也说一句...");
    const double H = topic->sView()->bounds().height();
    EXPECT_DOUBLE_EQ(input->frame().y(), H - ui::Keyboard::kHeight - 44) << "the bar sits on the keyboard";

    auto floor = topic->commentArray().front();
    auto reply = std::make_shared<TiebaReplyView>(info, floor, 0, false);
    push(reply);
    reply->callInputViewWithText(std::string("龙井阿姨"), std::string("7"));
    loop().drain();
    auto replyInput = inputIn(reply->sView());
    ASSERT_TRUE(replyInput);
    EXPECT_FALSE(replyInput->photoButton());
    EXPECT_DOUBLE_EQ(replyInput->emoteButton()->frame().x(), 5);
    EXPECT_EQ(replyInput->inputTextView()->text(), " 回复 龙井阿姨：");
}

TEST_F(TiebaInputViewTest, EmoteKeysInsertCodesAndBackspaceTakesAWholeCode) {
    signIn();
    openTopic();
    input->emoteBtn();
    loop().drain();
    auto emotes = input->emoteInputView();
    ASSERT_TRUE(emotes && !emotes->isHidden());
    EXPECT_TRUE(input->emoteButton()->isSelected());
    EXPECT_FALSE(input->inputTextView()->isFirstResponder()) << "the keyboard went down";
    EXPECT_DOUBLE_EQ(input->frame().maxY(), topic->sView()->bounds().height())
        << "bar and panel at the bottom";

    // Key n inserts the code of the face list's name whose picture is "image_editoricon<n>".
    const auto faces = ForumEmotes::faceList();
    ASSERT_EQ(faces.size(), 50u);
    emotes->emoteBtn(1);
    emotes->emoteBtn(50);
    EXPECT_EQ(input->inputTextView()->text(), "#(" + faces.front().first + ")#(" + faces.back().first + ")");

    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {"好#(呵呵)", "好"},     // a whole code
        {"好#(呵呵", "好#(呵"},  // not a code: one character
        {"#(没有)", "#(没有"},   // not in the face list
        {"茶", ""},
        {"", ""},
        {"a#(哈哈)#(呵呵)", "a#(哈哈)"},  // one code a stroke
    };
    for (const Case& c : cases) {
        input->inputTextView()->setText(c.before);
        emotes->deleteBtn();
        EXPECT_EQ(input->inputTextView()->text(), c.after) << "delete key after " << c.before;
    }
    // The keyboard's backspace does the same.
    input->inputTextView()->becomeFirstResponder();
    input->inputTextView()->setText("");
    type("茶");
    emotes->emoteBtn(2);
    backspace();
    EXPECT_EQ(input->inputTextView()->text(), "茶");
    backspace();
    EXPECT_EQ(input->inputTextView()->text(), "");
    EXPECT_EQ(input->defLabel()->text(), "我也说一句...");
}

TEST_F(TiebaInputViewTest, EmotesAndDeletionsActAtTheCaret) {
    signIn();
    openTopic();
    input->emoteBtn();
    loop().drain();
    auto emotes = input->emoteInputView();
    auto text = input->inputTextView();
    const std::string code = "#(" + ForumEmotes::faceList().front().first + ")";
    const size_t codeUnits = ns::utf16Length(code);

    text->setText("好茶");
    text->setSelectedRange({1, 0});
    emotes->emoteBtn(1);
    EXPECT_EQ(text->text(), "好" + code + "茶");
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{1 + codeUnits, 0})) << "the caret after the code";
    emotes->deleteBtn();
    EXPECT_EQ(text->text(), "好茶") << "the whole code before the caret";
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{1, 0}));

    // With a range selected the code goes in before it and the selected text stays.
    text->setSelectedRange({1, 1});
    emotes->emoteBtn(1);
    EXPECT_EQ(text->text(), "好" + code + "茶");
    // The delete key takes a selection as it is, and does nothing at the start of the text.
    text->setSelectedRange({0, 1});
    emotes->deleteBtn();
    EXPECT_EQ(text->text(), "好" + code + "茶");
    text->setSelectedRange({1, codeUnits});
    emotes->deleteBtn();
    EXPECT_EQ(text->text(), "好茶");
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{1, 0}));

    // The keyboard types and deletes at the caret too, a code at a stroke.
    ASSERT_TRUE(text->becomeFirstResponder());
    text->setText("好" + code + "茶");
    text->setSelectedRange({1 + codeUnits, 0});
    type("x");
    EXPECT_EQ(text->text(), "好" + code + "x茶");
    backspace();
    backspace();
    EXPECT_EQ(text->text(), "好茶");
    EXPECT_EQ(text->selectedRange(), (ui::TextRange{1, 0}));
}

TEST_F(TiebaInputViewTest, TheCaretStaysInSightSevenPointsAboveTheBottom) {
    signIn();
    openTopic();
    auto text = input->inputTextView();
    type("一\n二\n三\n四\n五\n六\n七\n八\n九\n十\n十一\n十二");
    const double visibleBottom = text->contentOffset().y + text->bounds().height();
    EXPECT_GT(text->contentOffset().y, 0) << "the text outgrew the capped bar";
    EXPECT_DOUBLE_EQ(visibleBottom - text->caretRect().maxY(), 7);
    // An emote at the end keeps it so.
    input->emoteBtn();
    loop().drain();
    input->emoteInputView()->emoteBtn(1);
    EXPECT_LE(text->caretRect().maxY(), text->contentOffset().y + text->bounds().height());
}

TEST_F(TiebaInputViewTest, TheInputRidesTheKeyboardInItsDurationAndCurve) {
    signIn();
    ui::View::clearRecordedAnimations();
    openTopic();
    const auto& records = ui::View::recordedAnimations();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const ui::AnimationRecord& r) {
        return r.duration == ui::Keyboard::kAnimationDuration &&
               static_cast<int>(r.curve) == ui::Keyboard::kAnimationCurve;
    }));
    EXPECT_DOUBLE_EQ(input->frame().y(), topic->sView()->bounds().height() - ui::Keyboard::kHeight - 44);
}

TEST_F(TiebaInputViewTest, ThePanelButtonsSwapPanelsAndASecondTapBringsTheKeyboardBack) {
    signIn();
    openTopic();
    input->photoBtn();
    loop().drain();
    EXPECT_TRUE(input->photoInputView() && !input->photoInputView()->isHidden());
    input->emoteBtn();
    loop().drain();
    EXPECT_TRUE(input->photoInputView()->isHidden());
    EXPECT_FALSE(input->emoteInputView()->isHidden());
    EXPECT_FALSE(input->photoButton()->isSelected());
    input->emoteBtn();
    loop().drain();
    advance(0.5);
    EXPECT_FALSE(input->emoteButton()->isSelected());
    EXPECT_TRUE(input->inputTextView()->isFirstResponder());
}

TEST_F(TiebaInputViewTest, TheBarGrowsWithTheTextUpTo144PointsAndShrinksAgain) {
    signIn();
    openTopic();
    const double bottom = input->frame().maxY(), start = input->barView()->frame().height();
    type("一\n二\n三");
    EXPECT_GT(input->barView()->frame().height(), start);
    EXPECT_DOUBLE_EQ(input->frame().maxY(), bottom) << "it grows upward";
    type("\n四\n五\n六\n七\n八\n九\n十");
    const double tallest = input->barView()->frame().height();
    type("\n十一\n十二");
    EXPECT_DOUBLE_EQ(input->barView()->frame().height(), tallest) << "capped";
    input->inputTextView()->setText("");
    input->textViewDidChange(*input->inputTextView());
    EXPECT_DOUBLE_EQ(input->barView()->frame().height(), start);
}

TEST_F(TiebaInputViewTest, ACommentWithTwoPhotosIsSentOnceAndShowsInTheTopic) {
    signIn();
    openTopic();
    const size_t floors = topic->commentArray().size();
    type("两张照片 #(赞)");
    input->photoBtn();
    loop().drain();
    input->photoInputView()->addPhoto(photo(ui::Color::redColor()));
    input->photoInputView()->addPhoto(photo(ui::Color::blueColor()));
    EXPECT_EQ(input->photoCountButton()->title(), "2");
    EXPECT_FALSE(input->photoCountButton()->isHidden());
    send();
    EXPECT_TRUE(shows("评论成功"));
    ASSERT_EQ(topic->commentArray().size(), floors + 1) << "the topic asked for its page again";
    const auto& added = topic->commentArray().back();
    EXPECT_EQ(added->content, "两张照片 #(赞)");
    ASSERT_TRUE(added->imgArray);
    ASSERT_EQ(added->imgArray->size(), 2u);
    EXPECT_NE(added->imgArray->at(0).imgUrl.find("forum/uploads/"), std::string::npos);
    EXPECT_EQ(added->imgArray->at(0).width, 400);

    // The photos and the text went with the comment: the next one starts empty.
    EXPECT_TRUE(input->photoInputView()->photoArray().empty());
    EXPECT_TRUE(input->photoCountButton()->isHidden());
    EXPECT_EQ(input->inputTextView()->text(), "");
    EXPECT_FALSE(input->isOpen());
    EXPECT_DOUBLE_EQ(input->frame().y(), topic->sView()->bounds().height());
}

TEST_F(TiebaInputViewTest, ChecksBeforeSendingAndWhatStaysAfterARefusalOrAFailure) {
    openTopic();
    // Nobody signed in: the sign-in screen, nothing sent.
    type("你好");
    input->sendBtn();
    loop().drain();
    for (const auto& request : server.lastRequests())
        EXPECT_EQ(request.target.find("servlet"), std::string::npos);
    EXPECT_TRUE(input->sendButton()->isEnabled());

    signIn();
    input->inputTextView()->setText("");
    input->sendBtn();
    loop().drain();
    EXPECT_TRUE(shows("内容不能为空"));
    clearToasts();

    // A failure says a fixed text, never the reply body; the text stays and the button works again.
    input->inputTextView()->setText("你好");
    for (const auto fault : {platform_server::Fault::Kind::Http500, platform_server::Fault::Kind::Garbage}) {
        server.setFault("servlet", "sendComment", {fault});
        send();
        EXPECT_TRUE(shows("网络不给力，发送失败"));
        EXPECT_FALSE(shows("500 Internal Server Error"));
        EXPECT_EQ(input->inputTextView()->text(), "你好");
        EXPECT_TRUE(input->isOpen());
        clearToasts();
    }
    server.clearFaults();
    // A refusal shows the server's message.
    answerWith("tieba.ws", "sendReply", {{"retFlag", false}, {"retMsg", "回复太频繁"}},
               platform_server::Fault::Kind::None);
    auto reply = std::make_shared<TiebaReplyView>(info, topic->commentArray().front(), 0, false);
    push(reply);
    reply->callInputViewWithText(std::nullopt, std::nullopt);
    loop().drain();
    auto replyInput = inputIn(reply->sView());
    replyInput->inputTextView()->setText("同感");
    replyInput->sendBtn();
    ASSERT_TRUE(runUntil([&] {
        loop().drain();
        return replyInput->sendButton()->isEnabled();
    }));
    EXPECT_TRUE(shows("回复太频繁"));
    EXPECT_EQ(replyInput->inputTextView()->text(), "同感");
}

// The uploads the forum's comment servlet received so far.
size_t commentUploads(const platform_server::Server& server) {
    size_t count = 0;
    for (const auto& request : server.lastRequests())
        count += request.target.find("servlet/sendComment") != std::string::npos ? 1 : 0;
    return count;
}

TEST_F(TiebaInputViewTest, ASecondTapWhileThePostIsOnItsWaySendsNothing) {
    signIn();
    openTopic();
    type("一次就好");
    server.setFault("servlet", "sendComment", {platform_server::Fault::Kind::Hold});
    input->sendBtn();
    // Tapped away meanwhile: the bar closes, and the send button stays off while the post is out.
    input->close();
    advance(0.5);
    EXPECT_FALSE(input->sendButton()->isEnabled());
    input->sendBtn();
    server.releaseHeld();
    settle();
    EXPECT_EQ(commentUploads(server), 1u);
    EXPECT_TRUE(shows("评论成功"));
    EXPECT_TRUE(input->sendButton()->isEnabled());
}

// A post goes on when its screen is left: its end takes the waiting view off the window and tells
// the member whether it went.
TEST_F(TiebaInputViewTest, LeavingTheScreenDuringASendLeavesNoWaitingViewAndTellsHowItWent) {
    signIn();
    openTopic();
    type("走开也要发");
    server.setFault("servlet", "sendComment", {platform_server::Fault::Kind::Hold});
    input->sendBtn();
    ASSERT_TRUE(AppState::shared().waitingView);
    std::weak_ptr<TiebaInputView> gone = input;
    input.reset();
    topic.reset();
    nav->popToRootViewController(false);
    loop().drain();
    EXPECT_TRUE(gone.expired());
    server.releaseHeld();
    settle();
    EXPECT_FALSE(AppState::shared().waitingView);
    EXPECT_TRUE(shows("评论成功"));
}

TEST_F(TiebaInputViewTest, TappingAwayKeepsTheDraftForTheNextOpening) {
    signIn();
    openTopic();
    type("还没写完");
    ASSERT_TRUE(ui::EventInjector(window).tap({160, 150}));  // the cover over the topic
    loop().drain();
    advance(0.5);
    EXPECT_FALSE(input->isOpen());
    EXPECT_DOUBLE_EQ(input->frame().y(), topic->sView()->bounds().height());
    topic->commentBtn();
    loop().drain();
    EXPECT_EQ(input->inputTextView()->text(), "还没写完");
    EXPECT_EQ(input->defLabel()->text(), "");
}

TEST_F(TiebaInputViewTest, APhotoStripHoldsNineAndClosesGapsWhenOneIsRemoved) {
    signIn();
    openTopic();
    input->photoBtn();
    loop().drain();
    auto strip = input->photoInputView();
    // The forum's cached pictures stay when photos are added.
    net::ImageCache::shared().storeImage(photo(ui::Color::whiteColor()), "forum-picture", true);
    for (int i = 0; i < 3; ++i) strip->addPhoto(photo(ui::Color::greenColor()));
    EXPECT_TRUE(net::ImageCache::shared().imageFromMemoryCache("forum-picture"));
    EXPECT_TRUE(std::filesystem::exists(net::ImageCache::diskPath("forum-picture")));
    EXPECT_EQ(strip->defaultLabel()->text(), "已选3张，还可以添加6张");
    EXPECT_DOUBLE_EQ(strip->selectPicButton()->frame().x(), 322);
    strip->photoCloseBtn(strip->baseScrollView()->viewWithTag(2002));
    ASSERT_EQ(strip->photoArray().size(), 2u);
    EXPECT_EQ(strip->photoArray()[0].tag, 2001);
    EXPECT_EQ(strip->photoArray()[1].tag, 2003);
    EXPECT_DOUBLE_EQ(strip->baseScrollView()->viewWithTag(2003)->frame().x(), 104) << "the gap closed";
    EXPECT_EQ(input->photoCountButton()->title(), "2");
    for (int i = 0; i < 7; ++i) strip->addPhoto(photo(ui::Color::greenColor()));
    ASSERT_EQ(strip->photoArray().size(), 9u);
    const size_t sheets = ui::Application::shared().shownAlerts().size();
    strip->selectPicBtn();
    loop().drain();
    EXPECT_TRUE(shows("最多添加9张照片"));
    EXPECT_EQ(ui::Application::shared().shownAlerts().size(), sheets) << "no sheet";
    strip->photoCloseBtn(strip->baseScrollView()->viewWithTag(2001));
    strip->selectPicBtn();
    loop().drain();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertTitle(), "添加照片");
}

// A finger on a photo slot: it presses, moves and lets go at points of the strip's content.
struct Finger : ui::LongPressGestureRecognizer {
    using ui::LongPressGestureRecognizer::LongPressGestureRecognizer;
    void at(const ui::ScrollView& strip, double x, ui::GestureState state) {
        setLocation(strip.convertPointToView({x, 60}, nullptr));
        setState(state);
    }
};

TEST_F(TiebaInputViewTest, DraggingAPhotoOverAnotherSlotSwapsThemAndTheUploadFollowsTheNewOrder) {
    signIn();
    openTopic();
    input->photoBtn();
    loop().drain();
    auto strip = input->photoInputView();
    for (int i = 0; i < 3; ++i) strip->addPhoto(photo(ui::Color::greenColor()));
    auto& content = *strip->baseScrollView();
    auto drag = [&](int tag, double from, double over) {
        auto slot = std::dynamic_pointer_cast<DirectionView>(content.viewWithTag(tag));
        // The slot holds its recognizers: the finger reaches back to it weakly.
        std::weak_ptr<DirectionView> weakSlot = slot;
        auto finger = std::make_shared<Finger>([weakSlot](ui::GestureRecognizer& g) {
            if (auto s = weakSlot.lock()) s->pressedLong(g);
        });
        slot->addGestureRecognizer(finger);
        finger->at(content, from, ui::GestureState::Began);
        EXPECT_DOUBLE_EQ(slot->alpha(), 0.5);
        finger->at(content, over, ui::GestureState::Changed);
        finger->at(content, over, ui::GestureState::Ended);
        advance(0.5);
        EXPECT_DOUBLE_EQ(slot->alpha(), 1);
    };
    auto tags = [&] {
        std::vector<int> out;
        for (const auto& p : strip->photoArray()) out.push_back(p.tag);
        return out;
    };
    // The first photo over the second slot (from x 104): they change places at once.
    drag(2001, 50, 150);
    EXPECT_EQ(tags(), (std::vector<int>{2002, 2001, 2003}));
    EXPECT_DOUBLE_EQ(content.viewWithTag(2002)->frame().x(), 0);
    EXPECT_DOUBLE_EQ(content.viewWithTag(2001)->frame().x(), 104) << "dropped into the slot under the finger";
    // The third photo dragged to the front: the first part of the upload carries its file name.
    drag(2003, 260, 20);
    EXPECT_EQ(tags(), (std::vector<int>{2003, 2001, 2002}));
    auto upload = ForumUpload::request("servlet/sendComment", {{"content", ""}}, strip->photoArray(), 320);
    const std::string body = upload->body();
    EXPECT_LT(body.find("name=\"image1\"; filename=\"2003.jpg\""),
              body.find("name=\"image2\"; filename=\"2001.jpg\""));
    EXPECT_NE(body.find("name=\"image3\"; filename=\"2002.jpg\""), std::string::npos);
}

}  // namespace
