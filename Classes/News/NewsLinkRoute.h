#pragma once

#include <cstddef>
#include <string>

// Where a link tapped in a news article goes, by the link's scheme and path pieces.
struct NewsLinkRoute {
    enum class Kind {
        Article,    // the article's own load ("about:blank"): allowed
        Picture,    // a picture of the article (a last path piece of digits): the gallery at index
        Ignored,    // a picture number without such a picture: allowed, nothing opens
        Video,      // "video:<address>": the video screen for the address
        Telephone,  // "tel:": the web view hands it on
        Message,    // "sms:": the system opens it
        Comments,   // "msg:": the item's comments
        WebPage,    // "http:" or "https:": the web page screen
        Refused,    // any other scheme: not loaded
    };
    Kind kind = Kind::Refused;
    size_t index = 0;     // Picture
    std::string address;  // Video: the address without "video:"; WebPage: the link

    // Whether the web view loads the link itself.
    bool allowsLoad() const;

    static NewsLinkRoute route(const std::string& url, size_t pictureCount);
    // A text of one or more digits 0 to 9.
    static bool isAllNum(const std::string& text);
};
