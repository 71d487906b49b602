#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/ShareFunction/ScreenDirectory.h"
#include "Platform/Foundation/Value.h"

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
}  // namespace member

namespace shop {
// The cart; returnTo is the screen it goes back to after an order.
inline constexpr Screen<std::shared_ptr<ui::ViewController>> cart{"shop.cart"};
inline constexpr Screen<> orders{"shop.orders"};
inline constexpr Screen<> addresses{"shop.addresses"};
}  // namespace shop

namespace products {
inline constexpr Screen<> favourites{"products.favourites"};
inline constexpr Screen<> history{"products.history"};
inline constexpr Screen<> comments{"products.comments"};
}  // namespace products

namespace news {
inline constexpr Screen<> replies{"news.replies"};
inline constexpr Screen<> favourites{"news.favourites"};
}  // namespace news

namespace forum {
// The forum of a function page, from the page's object (fun_<id>.json).
inline constexpr Screen<const ns::Value&> forum{"forum.forum"};
// The member's own forum hub ("我的贴吧").
inline constexpr Screen<> myForum{"forum.myForum"};
// Screens the forum's pages open, each with the forum as its function page object: the picture
// gallery (pictures [{imgUrl, width, height}] and the one to start at), the composer (the topic, or
// null for a new one, and the kind: 0 a new topic, 1 a report of the topic), the member's topics,
// collections, messages and browsing history.
inline constexpr Screen<const ns::Value&, int> gallery{"forum.gallery"};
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

}  // namespace screens
