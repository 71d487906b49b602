/*
 * Shows a picture from the disk cache or fetches it on a worker, with the placeholder standing in
 * meanwhile. setImageURL fixes the address and cache file, then loadImage copies both for the
 * worker, which writes the file and posts the picture back to the main thread. Views must be owned
 * by a shared_ptr, since loadImage calls shared_from_this.
 */
#include "Classes/ShareFunction/AsynImageView.h"

#include <filesystem>
#include <fstream>

#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/NetworkActivity.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<AsynImageView> AsynImageView::create(ui::Rect frame) {
    return std::make_shared<AsynImageView>(frame);
}

void AsynImageView::setPlaceholderImage(std::shared_ptr<const ui::Image> image) {
    placeholder_ = std::move(image);
    // This replaces whatever is shown, so set the placeholder before the address.
    setImage(placeholder_);
}

std::string AsynImageView::cacheFileFor(const std::string& folder, const std::string& url) {
    auto slash = url.rfind('/');
    return folder + "/" + (slash == std::string::npos ? url : url.substr(slash + 1));
}

void AsynImageView::setImageURL(const std::string& url) {
    // Setting the same address again keeps the current picture on screen instead of flashing the
    // placeholder.
    if (url != imageURL_) setImage(placeholder_);
    imageURL_ = url;
    std::string folder = AppState::shared().clientResourcesDir + "/" + kCacheFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    cacheFile_ = cacheFileFor(folder, url);
    if (std::filesystem::is_regular_file(cacheFile_, ec)) {
        // A cached file that does not decode falls through to a fresh load, which overwrites it.
        if (auto cached = ui::Image::imageWithContentsOfFile(cacheFile_)) {
            show(cached);
            return;
        }
    }
    loadImage();
}

void AsynImageView::loadImage() {
    std::weak_ptr<AsynImageView> weak = std::static_pointer_cast<AsynImageView>(shared_from_this());
    std::string url = imageURL_, file = cacheFile_;
    ns::RunLoop::main().detach([weak, url, file] {
        net::NetworkActivity::Scope busy;
        net::HttpRequest request;
        request.url = url;
        request.maxBodyBytes = ui::Image::kMaxBytes;
        auto result = net::HttpClient::send(request);
        std::shared_ptr<ui::Image> image;
        // Only data that decodes as a picture reaches the cache, and it is stored even if the view
        // has gone by then.
        if (result.response && (image = ui::Image::imageWithData(result.response->body))) {
            std::ofstream(file, std::ios::binary) << result.response->body;
        }
        // A failed load leaves the placeholder; it is not tried again.
        if (!image) return;
        ns::RunLoop::main().post([weak, url, image] {
            auto self = weak.lock();
            // The view may have been given another address during the load; a late picture for the
            // old one is dropped.
            if (self && self->imageURL_ == url) self->show(image);
        });
    });
}

void AsynImageView::show(std::shared_ptr<const ui::Image> image) {
    // Loops over a copy, because removing a subview changes the list being walked.
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>(subviews()))
        if (std::dynamic_pointer_cast<ui::ImageView>(v)) v->removeFromSuperview();
    setImage(std::move(image));
}
