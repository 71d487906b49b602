#include "Classes/Forum/ForumScreens.h"

#include <memory>

#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Forum/MemberMyTieBaViewViewController.h"
#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaGalleryView.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaMyCollectView.h"
#include "Classes/Forum/TiebaMyHistoryView.h"
#include "Classes/Forum/TiebaMyMessageView.h"
#include "Classes/Forum/TiebaMyTopicView.h"
#include "Classes/Forum/TiebaRightMenuView.h"
#include "Classes/Forum/TiebaSendTopicView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/Forum/TiebaView.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Classes/ShareFunction/Screens.h"

namespace {

// The screen's input of that kind, made at the foot of its content view on first use and kept.
std::shared_ptr<TiebaInputView> inputOf(const std::shared_ptr<ui::ViewController>& screen, int kind) {
    auto base = std::dynamic_pointer_cast<IOS7ViewController>(screen);
    auto sView = base && base->sView() ? base->sView() : screen->view();
    for (const auto& view : sView->subviews())
        if (auto input = std::dynamic_pointer_cast<TiebaInputView>(view); input && input->inputType() == kind)
            return input;
    const ui::Rect bounds = sView->bounds();
    auto input = TiebaInputView::create({0, bounds.height(), bounds.width(), 260}, kind, screen);
    sView->addSubview(input);
    return input;
}

std::string text(const ns::Value& value, const char* key) {
    return value[key].isString() ? std::string(value[key].string()) : std::string();
}

}  // namespace

void ForumScreens::install() {
    // The forum with its menu in the drawer on the right; both keep the page's forum record.
    ScreenDirectory::install(screens::forum::forum, [](const ns::Value& page) {
        auto info = TiebaInfoJson().parserJson(page);
        return SideDrawerController::create(std::make_shared<TiebaView>(info),
                                            std::make_shared<TiebaRightMenuView>(info));
    });
    // A topic opened from outside the forum (the member's collections), with the saved forum record.
    ScreenDirectory::install(screens::forum::topic, [](const ns::Value& page, const std::string& tiebaId,
                                                       const std::string& topicId) {
        return std::make_shared<TiebaTopicView>(TiebaInfoJson().parserJson(page), tiebaId, topicId,
                                                std::nullopt);
    });
    // The member's own forum screens: the hub, and those it and the drawer menu open.
    ScreenDirectory::install(screens::forum::myForum,
                             [] { return std::make_shared<MemberMyTieBaViewViewController>(); });
    ScreenDirectory::install(screens::forum::myTopics, [](const ns::Value& page) {
        return std::make_shared<TiebaMyTopicView>(TiebaInfoJson().parserJson(page));
    });
    ScreenDirectory::install(screens::forum::messages, [](const ns::Value& page) {
        return std::make_shared<TiebaMyMessageView>(TiebaInfoJson().parserJson(page));
    });
    ScreenDirectory::install(screens::forum::myCollections, [](const ns::Value& page) {
        return std::make_shared<TiebaMyCollectView>(TiebaInfoJson().parserJson(page));
    });
    ScreenDirectory::install(screens::forum::history, [](const ns::Value& page) {
        return std::make_shared<TiebaMyHistoryView>(TiebaInfoJson().parserJson(page));
    });
    // The pictures of a topic, a floor or an article, from the tapped one.
    ScreenDirectory::install(screens::forum::gallery,
                             [](const std::vector<std::string>& addresses, int index) {
                                 std::vector<TiebaImgInfo> pictures;
                                 for (const auto& address : addresses) pictures.push_back({address, 0, 0});
                                 return std::make_shared<TiebaGalleryView>(std::move(pictures), index);
                             });
    // The composer of a new topic (no topic) or of a report of the topic.
    ScreenDirectory::install(screens::forum::composer,
                             [](const ns::Value& page, const ns::Value& topic, int kind) {
                                 std::optional<TiebaTopicInfo> reported;
                                 if (topic.isDictionary()) {
                                     reported.emplace();
                                     reported->tiebaId = text(topic, "tiebaId");
                                     reported->topicId = text(topic, "topicId");
                                     reported->userId = text(topic, "userId");
                                     reported->title = text(topic, "title");
                                     reported->content = text(topic, "content");
                                 }
                                 return std::make_shared<TiebaSendTopicView>(TiebaInfoJson().parserJson(page),
                                                                             std::move(reported), kind);
                             });
    // The comment or reply input over a topic or floor screen, with a starting text when one is given.
    ScreenDirectory::install(screens::forum::commentInput,
                             [](std::shared_ptr<ui::ViewController> screen, const ns::Value& send,
                                const std::string& startText, int kind, std::function<void()> sent) {
                                 if (!screen) return;
                                 auto input = inputOf(screen, kind);
                                 if (!startText.empty()) input->inputTextView()->setText(startText);
                                 TiebaBaseSendInfo info;
                                 info.userId = text(send, "userId");
                                 info.tiebaId = text(send, "tiebaId");
                                 info.topicId = text(send, "topicId");
                                 if (send["commentId"].isString()) info.commentId = text(send, "commentId");
                                 if (send["replyId"].isString()) info.replyId = text(send, "replyId");
                                 input->baseSendInfo = info;
                                 input->addShowTableData = std::move(sent);
                                 input->show();
                             });
}
