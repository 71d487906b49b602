#include "Platform/Web/HtmlWebEngine.h"

#include <utility>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Url.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/WebImage.h"
#include "Platform/Web/HtmlPage.h"
#include "Platform/Web/WebAddress.h"

namespace web {

namespace {

using Done = std::function<void(ui::WebLoad)>;

// A picture of a page: from the web, or from a file beside a page that is a file itself (a web
// page never reads the device's disk).
std::shared_ptr<const ui::Image> loadPicture(const std::string& picture, bool filePage) {
    if (schemeOf(picture) != "file") return net::WebImage::loadImage(picture);
    if (!filePage) return nullptr;
    auto path = ns::percentDecode(ns::Url::parse(picture).path);
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

// On the main thread: the page of the text, finished once its pictures are there.
void preparePage(const std::string& html, const std::string& url, Done done) {
    auto page = std::make_shared<HtmlPage>(html, url);
    std::vector<std::string> missing;
    for (const auto& picture : page->imageUrls()) {
        if (auto image = net::ImageCache::shared().imageFromMemoryCache(picture))
            page->setImage(picture, image);
        else if (missing.size() < HtmlWebEngine::kMaxPictures)
            missing.push_back(picture);
    }
    if (missing.empty()) {
        done({url, page, {}});
        return;
    }
    ns::RunLoop::main().detach([page, url, missing = std::move(missing), done = std::move(done)]() mutable {
        std::vector<std::shared_ptr<const ui::Image>> images;
        const bool filePage = schemeOf(url) == "file";
        for (const auto& picture : missing) images.push_back(loadPicture(picture, filePage));
        ns::RunLoop::main().post(
            [page, url, missing = std::move(missing), images = std::move(images), done = std::move(done)] {
                for (size_t i = 0; i < missing.size(); ++i) {
                    if (!images[i]) continue;
                    net::ImageCache::shared().storeImage(images[i], missing[i], false);
                    page->setImage(missing[i], images[i]);
                }
                done({url, page, {}});
            });
    });
}

}  // namespace

bool HtmlWebEngine::loadsScheme(const std::string& scheme) const {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

void HtmlWebEngine::load(const ui::WebSource& source, Done done) {
    if (source.html) {
        // A text is laid out on the next turn of the main queue, as a fetched page would be.
        ns::RunLoop::main().post([html = *source.html, url = source.url, done = std::move(done)]() mutable {
            preparePage(html, url, std::move(done));
        });
        return;
    }
    ns::RunLoop::main().detach([url = source.url, limits = limits_, done = std::move(done)]() mutable {
        FetchedPage fetched = fetchPage(url, limits);
        ns::RunLoop::main().post([fetched = std::move(fetched), done = std::move(done)]() mutable {
            if (fetched.error) {
                done({fetched.url, nullptr, fetched.error});
                return;
            }
            preparePage(fetched.html, fetched.url, std::move(done));
        });
    });
}

}  // namespace web
