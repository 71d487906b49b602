#pragma once

#include <string>

// One picture of a gallery or an animation. An animation picture has no page type and no caption:
// those two stay empty.
struct PicGalleryItem {
    std::string nFlag;
    std::string nPageid;
    std::string nPageType;
    std::string seq;
    // A file of the client resource directory, or a web address when it holds "/".
    std::string pic;
    std::string text;
};
