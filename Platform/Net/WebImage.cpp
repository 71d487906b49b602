/*
 * Each request takes a serial number, records it as the newest for its target, shows the
 * placeholder and then ends at once or goes to a worker. The worker only loads; its result is
 * posted back to the main thread, which compares serials before it touches the view. The setters
 * differ in the loader and in how a picture is applied. Requests hold their view weakly and use
 * its address merely as a map key, so a pending load does not keep a view alive.
 */
#include "Platform/Net/WebImage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <utility>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Url.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"

namespace net {

namespace {

// The latest request for each view and state; touched on the main thread only.
using Target = std::pair<const void*, unsigned>;
std::map<Target, uint64_t>& latest() {
    static std::map<Target, uint64_t> requests;
    return requests;
}

uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

double scaleOf(const std::string& url) {
    return url.find("@2x.") != std::string::npos ? 2 : 1;
}

using Loader = std::function<std::shared_ptr<const ui::Image>(const std::string& key)>;

// Sets the picture of the key (an address, a file's path) through apply when the request is still
// the latest for its target; load reads it on a worker when the memory cache does not have it.
void request(Target target, const std::string& url, std::shared_ptr<const ui::Image> placeholder,
             std::function<void(std::shared_ptr<const ui::Image>)> apply, WebImage::Completion completion,
             Loader load = WebImage::loadImage) {
    uint64_t serial = nextSerial();
    // Overwriting the entry is what cancels an earlier request: if 7 is loading and 8 arrives, 7
    // later finds 8 here and drops its result, completion included. The early returns below erase
    // the entry, with the same effect on 7.
    latest()[target] = serial;
    apply(placeholder);
    if (url.empty()) {
        latest().erase(target);
        if (completion) completion(nullptr);
        return;
    }
    if (auto cached = ImageCache::shared().imageFromMemoryCache(url)) {
        // The entry goes before the callbacks run, so that a completion which starts another
        // request for this target does not have its new entry erased.
        latest().erase(target);
        apply(cached);
        if (completion) completion(cached);
        return;
    }
    ns::RunLoop::main().detach([target, serial, url, apply = std::move(apply),
                                completion = std::move(completion), load = std::move(load)] {
        std::shared_ptr<const ui::Image> image = load(url);
        ns::RunLoop::main().post([target, serial, url, image, apply, completion] {
            auto it = latest().find(target);
            if (it == latest().end() || it->second != serial) return;  // replaced by a later request
            latest().erase(it);
            if (image) {
                ImageCache::shared().storeImage(image, url, false);
                apply(image);
            }
            if (completion) completion(image);
        });
    });
}

}  // namespace

bool WebImage::isWebAddress(const std::string& url) {
    std::string scheme = ns::Url::parse(url).scheme;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The text right after the scheme must be "://", so "http:x" is refused even when its scheme
    // is read as http.
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

std::shared_ptr<const ui::Image> WebImage::loadImage(const std::string& url) {
    if (!isWebAddress(url)) return nullptr;
    if (auto cached = ImageCache::shared().imageFromCache(url)) return cached;
    HttpRequest get;
    get.url = url;
    get.maxBodyBytes = ui::Image::kMaxBytes;
    HttpResult result = HttpClient::send(get);
    if (!result.completed() || result.response->status != 200) return nullptr;
    // Only bytes that decode as a picture are kept, and they are kept as received, so an
    // undecodable reply does not come back from the disk next time.
    std::shared_ptr<const ui::Image> image = ui::Image::imageWithData(result.response->body, scaleOf(url));
    if (image) ImageCache::shared().storeDataOnDisk(result.response->body, url);
    return image;
}

namespace {

// A null view ends here without a completion call. State 0 fills the state half of the key, since
// an image view has no control states. A view that dies during the load gets no picture, but the
// completion still runs unless the request was replaced.
void fill(const std::shared_ptr<ui::ImageView>& view, const std::string& key,
          std::shared_ptr<const ui::Image> placeholder, WebImage::Completion completion, Loader load) {
    if (!view) return;
    std::weak_ptr<ui::ImageView> weak = view;
    request(
        {view.get(), 0}, key, std::move(placeholder),
        [weak](std::shared_ptr<const ui::Image> image) {
            if (auto v = weak.lock()) v->setImage(std::move(image));
        },
        std::move(completion), std::move(load));
}

}  // namespace

void WebImage::setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                               std::shared_ptr<const ui::Image> placeholder, Completion completion) {
    // Any other address becomes an empty key, which makes request show the placeholder and
    // complete with no picture, without starting a worker.
    fill(view, isWebAddress(url) ? url : std::string(), std::move(placeholder), std::move(completion),
         loadImage);
}

void WebImage::setImageWithFile(const std::shared_ptr<ui::ImageView>& view, const std::string& path,
                                std::shared_ptr<const ui::Image> placeholder, Completion completion) {
    fill(view, path, std::move(placeholder), std::move(completion),
         [](const std::string& file) { return ui::Image::imageWithContentsOfFile(file); });
}

void WebImage::setImageWithURL(const std::shared_ptr<ui::Button>& button, const std::string& url,
                               unsigned state, std::shared_ptr<const ui::Image> placeholder,
                               Completion completion) {
    if (!button) return;
    std::weak_ptr<ui::Button> weak = button;
    request(
        {button.get(), state}, isWebAddress(url) ? url : std::string(), std::move(placeholder),
        [weak, state](std::shared_ptr<const ui::Image> image) {
            if (auto b = weak.lock()) b->setImage(std::move(image), state);
        },
        std::move(completion));
}

}  // namespace net
