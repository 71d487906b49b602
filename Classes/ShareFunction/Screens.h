#pragma once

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
// The plain web page screen: "链接详情" for a link touched in content, "消息详情" for a notice.
inline constexpr Screen<const std::string&, bool> webDetail{"member.webDetail"};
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
// The detail of a product, by its id.
inline constexpr Screen<const std::string&> detail{"products.detail"};
}  // namespace products

namespace news {
inline constexpr Screen<> replies{"news.replies"};
inline constexpr Screen<> favourites{"news.favourites"};
// The detail of a news item: its id and, as far as the opener has it, its row record.
inline constexpr Screen<const std::string&, const ns::Value&> detail{"news.detail"};
}  // namespace news

namespace forum {
// The forum of a function page, from the page's object (fun_<id>.json).
inline constexpr Screen<const ns::Value&> forum{"forum.forum"};
// The member's own forum hub ("我的贴吧").
inline constexpr Screen<> myForum{"forum.myForum"};
// A topic: the forum entry record (saved "TieBaInfo"), the forum id and the topic id.
inline constexpr Screen<const ns::Value&, const std::string&, const std::string&> topic{"forum.topic"};
}  // namespace forum

}  // namespace screens
