#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/pictures/Sketch.h"

namespace pictures {

// A picture the client names, its size in points (the frame the screens give it) and how it is drawn.
struct Picture {
    std::string name;  // as the code asks for it, e.g. "sys_pre_bg.jpg"
    double width;
    double height;
    std::function<void(const Sketch&)> draw;
    bool plain = false;  // written under its own name, without "@2x"
};

// The pictures of the preview screens: sign-in, app list, loading, scanner and its dialogs.
std::vector<Picture> previewPictures();
// The pictures of the shell around a built app: more screen, password, web pages, floating buttons.
std::vector<Picture> shellPictures();
// The pictures of the member screens: bar buttons, field icons, the member centre's rows and header.
std::vector<Picture> memberPictures();
// The pictures of the share sheet, the recommendation screens and the application icon.
std::vector<Picture> sharePictures();
// The pictures the local platform server serves for the recommended apps (icons, screenshots,
// banners), under the server's files folder.
std::vector<Picture> serverPictures();
// The pictures of the form and of the feed item page: choice boxes, ticks, the bottom bar.
std::vector<Picture> formPictures();
// The pictures of the product screens: badges, placeholders, the detail's bottom bar and the stars.
std::vector<Picture> productPictures();
// The pictures of the delivery address screens: the add marks, the default switch and the row menu.
std::vector<Picture> addressPictures();
// The pictures of forum texts: the emotes (also the keys of the emote keyboard), the host badge and
// the delete mark of a reply line.
std::vector<Picture> forumTextPictures();
// The pictures of the forum's input bars and panels, the composer and the picture viewer.
std::vector<Picture> forumInputPictures();
// The pictures of the member's own forum pages: the hub's row icons and badge, the posts' tab bar,
// the messages' bubble, reply button and author placeholder.
std::vector<Picture> forumMemberPictures();
// The pictures of the news screens: the items' badges and counts, the article's bottom bar, the
// comment list's praise, head frame and roles, the reply bar and the empty favourites.
std::vector<Picture> newsPictures();
// The pictures of the forum home and topic screens: bar buttons, the refresh button, avatars, the
// floors' pop-up, the topic menu and the page jump bar.
std::vector<Picture> forumTopicPictures();
// The pictures of the cart and order screens: their buttons, the order state stamps, the quantity
// steppers and the product placeholder.
std::vector<Picture> shopPictures();
// The tile pictures of the sample built app (its grid page's tiles, also its products' pictures),
// under BuiltApp/.
std::vector<Picture> sampleAppPictures();

}  // namespace pictures
