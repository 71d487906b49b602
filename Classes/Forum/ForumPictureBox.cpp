#include "Classes/Forum/ForumPictureBox.h"

#include "Classes/Forum/ForumLook.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageSize.h"

// The size comes with the reply: one that no picture can have (negative, empty on a side, or beyond
// what the decoder takes) is no size, and the box is that of a picture whose size is not known.
ui::Size ForumPictureBox::boxSize(const TiebaImgInfo& picture, double available) {
    if (!ui::decodableSize(static_cast<uint64_t>(picture.width), static_cast<uint64_t>(picture.height)))
        return {0, 0};
    const double width = static_cast<double>(picture.width), height = static_cast<double>(picture.height);
    if (width <= available) return {width, height};
    return {available, height * available / width};
}

std::shared_ptr<ui::ImageView> ForumPictureBox::create(const TiebaImgInfo& picture, double available,
                                                       ui::Point origin, int tag,
                                                       std::function<void(int tag)> onTap) {
    const ui::Size size = boxSize(picture, available);
    auto box = ui::ImageView::create(ui::Rect{origin.x, origin.y, size.width, size.height});
    box->setBackgroundColor(ForumLook::colour("c8cacc", 0.2));
    box->setTag(tag);
    box->setContentMode(ui::ContentMode::ScaleToFill);
    ForumLook::onTap(box, [onTap = std::move(onTap), tag] {
        if (onTap) onTap(tag);
    });
    if (auto image = ui::Image::imageNamed("defPic.png")) {
        auto placeholder = ui::ImageView::create(image);
        placeholder->setCenter({size.width / 2, size.height / 2});
        box->addSubview(placeholder);
    }
    std::weak_ptr<ui::ImageView> weak = box;
    net::WebImage::setImageWithURL(
        box, picture.imgUrl, nullptr, [weak](std::shared_ptr<const ui::Image> image) {
            auto me = weak.lock();
            if (!me || !image) return;
            for (const auto& child : std::vector<std::shared_ptr<ui::View>>(me->subviews()))
                if (std::dynamic_pointer_cast<ui::ImageView>(child)) child->removeFromSuperview();
        });
    return box;
}
