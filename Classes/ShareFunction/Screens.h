#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/ScreenDirectory.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

namespace ui {
class TableViewCell;
class View;
}  // namespace ui

struct DynamicProductCellInfo;

// The screens that the preview client and the modules build and that other libraries open, by
// owner. Each owner installs its own at start-up (PreviewScreens::install, MemberScreens::install,
// ...). Arguments are values that every library can name: texts, ns::Value records, screens.
namespace screens {

namespace preview {
// The sign-in screen that the application starts on.
inline constexpr Screen<> signIn{"preview.signIn"};
}  // namespace preview

namespace member {
inline constexpr Screen<> info{"member.info"};
// The sign-in screens that the login check presents: plain, and by SMS when the app has SMS sign-in.
inline constexpr Screen<> login{"member.login"};
inline constexpr Screen<> smsLogin{"member.smsLogin"};
// The screens the member centre's rows open.
inline constexpr Screen<> shoppingHub{"member.shoppingHub"};
inline constexpr Screen<> collections{"member.collections"};
inline constexpr Screen<> settings{"member.settings"};
inline constexpr Screen<> notices{"member.notices"};
// The nickname editor that a sign-in reply may ask for, from that reply.
inline constexpr Screen<const ns::Value&> changeNickName{"member.changeNickName"};
// A web link tapped in a product's description, shown as a link detail.
inline constexpr Screen<const std::string&> linkDetail{"member.linkDetail"};
}  // namespace member

namespace shop {
// The cart; returnTo is the screen it goes back to after an order.
inline constexpr Screen<std::shared_ptr<ui::ViewController>> cart{"shop.cart"};
inline constexpr Screen<> orders{"shop.orders"};
inline constexpr Screen<> addresses{"shop.addresses"};
// The address selection list managing the member's addresses (add, edit, delete).
inline constexpr Screen<> addressManager{"shop.addressManager"};
// The address selection list in picking mode: the picked delivery address record goes to onPick, and the
// list goes back to the screen that opened it.
inline constexpr Screen<std::function<void(const ns::Value&)>> pickAddress{"shop.pickAddress"};
}  // namespace shop

namespace products {
inline constexpr Screen<> favourites{"products.favourites"};
inline constexpr Screen<> history{"products.history"};
inline constexpr Screen<> comments{"products.comments"};
// A product by its id, with the list row it was opened from (none: the history is not changed).
inline constexpr Screen<const std::string&, std::shared_ptr<DynamicProductCellInfo>> detail{
    "products.detail"};
// Every product that matches a search text, from the search bar's page item.
inline constexpr Screen<const std::string&, const ns::Value&> searchMore{"products.searchMore"};
}  // namespace products

namespace news {
inline constexpr Screen<> replies{"news.replies"};
inline constexpr Screen<> favourites{"news.favourites"};
// An article found by the search bar: its row (id, title, note, content, picUrl, createTime).
inline constexpr Screen<const ns::Value&> articleDetail{"news.articleDetail"};
// Every article that matches a search text, from the search bar's page item.
inline constexpr Screen<const std::string&, const ns::Value&> searchMoreArticles{"news.searchMoreArticles"};
// A news item among the member's favourites (an element of member.ws newsFavorites): its 90-point
// row of a table of that width as the news module draws it (time, counts, badge), and its detail
// opened with that record.
inline constexpr DirectoryEntry<std::shared_ptr<ui::TableViewCell>(const ns::Value& favourite, double width)>
    favouriteRow{"news.favouriteRow"};
inline constexpr Screen<const ns::Value&> favouriteDetail{"news.favouriteDetail"};
}  // namespace news

namespace web {
// The plain web page screen of an address, pushed over a screen.
inline constexpr Screen<const std::string&> page{"web.page"};
}  // namespace web


namespace forum {
// The forum of a function page, from the page's object (fun_<id>.json).
inline constexpr Screen<const ns::Value&> forum{"forum.forum"};
// The member's own forum hub ("我的贴吧").
inline constexpr Screen<> myForum{"forum.myForum"};
// A topic: the forum entry record (saved "TieBaInfo"), the forum id and the topic id.
inline constexpr Screen<const ns::Value&, const std::string&, const std::string&> topic{"forum.topic"};
// The full-screen picture gallery of picture addresses, from a start index.
inline constexpr Screen<const std::vector<std::string>&, int> gallery{"forum.gallery"};
// Screens the forum's pages open, each with the forum as its function page object: the composer (the topic, or
// null for a new one, and the kind: 0 a new topic, 1 a report of the topic), the member's topics,
// collections, messages and browsing history.
inline constexpr Screen<const ns::Value&, const ns::Value&, int> composer{"forum.composer"};
inline constexpr Screen<const ns::Value&> myTopics{"forum.myTopics"};
inline constexpr Screen<const ns::Value&> myCollections{"forum.myCollections"};
inline constexpr Screen<const ns::Value&> messages{"forum.messages"};
inline constexpr Screen<const ns::Value&> history{"forum.history"};
// The comment and reply input over a topic or floor screen: the screen, the addressing
// {userId, tiebaId, topicId, commentId, replyId}, the starting text, the kind (0 a comment on the
// topic, 1 a reply in a floor) and what to do once it has been sent.
inline constexpr DirectoryEntry<void(std::shared_ptr<ui::ViewController>, const ns::Value&, const std::string&, int,
                                     std::function<void()>)>
    commentInput{"forum.commentInput"};
}  // namespace forum

namespace share {
// A hidden share sheet over a screen's content area (frame, in the content view's coordinates);
// presenter shows the SMS composer. The screen adds it to its content view and keeps it.
inline constexpr DirectoryEntry<std::shared_ptr<ui::View>(ui::Rect frame,
                                                          std::weak_ptr<ui::ViewController> presenter)>
    sheet{"share.sheet"};
// Fills a sheet made by share::sheet with what to share and shows it. The keys of content:
// "text" (the SMS body), "title", "description", "url" (the shared link, also what "复制链接"
// copies), "imageUrl" (the WeChat thumbnail and Qzone preview address), "msgId" (the Weibo
// object id); a missing key shares nothing for it.
inline constexpr DirectoryEntry<void(const std::shared_ptr<ui::View>& sheet, const ns::Value& content)> show{
    "share.show"};
// Posted, with the sheet (as a ui::View) for object, when the member closes a sheet with its
// cancel button: nothing was shared from it.
inline constexpr const char* kSheetCancelled = "share.sheetCancelled";
}  // namespace share

}  // namespace screens
