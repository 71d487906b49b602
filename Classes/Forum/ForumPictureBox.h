#pragma once

#include <functional>
#include <memory>

#include "Classes/Forum/TiebaImgInfo.h"
#include "Platform/UIKit/ImageView.h"

// The view of one forum picture for an available width: its own size when it fits, else the width
// with the height scaled, so that nothing moves when the picture arrives; 0 by 0 when the size is
// not known or is one that no picture can have. Its tag is the picture's place in the screen's
// gallery list; a tap calls the action.
class ForumPictureBox {
public:
    static ui::Size boxSize(const TiebaImgInfo& picture, double available);
    static std::shared_ptr<ui::ImageView> create(const TiebaImgInfo& picture, double available,
                                                 ui::Point origin, int tag,
                                                 std::function<void(int tag)> onTap);
};
