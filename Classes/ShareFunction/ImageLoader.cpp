/*
 * Fetches one picture while blocking the calling thread, then posts the result to the main run
 * loop, where the view is touched.
 */
#include "Classes/ShareFunction/ImageLoader.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"

ImageLoader::ImageLoader(std::string url, std::weak_ptr<ui::ImageView> view)
    : url_(std::move(url)), view_(std::move(view)) {}

void ImageLoader::main() {
    net::HttpRequest request;
    request.url = url_;
    request.maxBodyBytes = ui::Image::kMaxBytes;
    auto result = net::HttpClient::send(request);
    std::shared_ptr<ui::Image> image;
    if (result.response) image = ui::Image::imageWithData(result.response->body);
    // Captures the weak view and the picture, not this, so the loader may be gone when the block
    // runs. Without a response the view is given a null picture.
    ns::RunLoop::main().post([view = view_, image] {
        if (auto v = view.lock()) v->setImage(image);
    });
}
