#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Platform/UIKit/ImageView.h"

// An image view that loads its picture from an address, keeping a copy in the folder
// "TiebaImageCache" of the client resource directory.
class AsynImageView : public ui::ImageView {
public:
    static constexpr const char* kCacheFolder = "TiebaImageCache";

    static std::shared_ptr<AsynImageView> create(ui::Rect frame);
    using ui::ImageView::ImageView;

    const std::shared_ptr<const ui::Image>& placeholderImage() const { return placeholder_; }
    void setPlaceholderImage(std::shared_ptr<const ui::Image> image);
    const std::string& imageURL() const { return imageURL_; }
    // Shows the cached copy at once, or loads the address in the background.
    void setImageURL(const std::string& url);
    // Row and section of the owner's table.
    std::pair<long, long> indexPath() const { return indexPath_; }
    void setIndexPath(std::pair<long, long> p) { indexPath_ = p; }

    void loadImage();
    // The cache file of an address: the folder and the part after the address's last "/"; empty
    // when that part is not a plain name.
    static std::string cacheFileFor(const std::string& folder, const std::string& url);

private:
    void show(std::shared_ptr<const ui::Image> image);

    std::shared_ptr<const ui::Image> placeholder_;
    std::string imageURL_;
    std::string cacheFile_;
    std::pair<long, long> indexPath_{0, 0};
};
