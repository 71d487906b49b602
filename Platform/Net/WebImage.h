#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/Image.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

namespace net {

// Fills an image view, or a button's picture for a state, from a web address (http, https): the
// placeholder shows at once; the picture comes from the memory cache at once, else from a worker
// thread (the disk cache, or an HTTP GET whose picture then goes to the disk cache) and is set on
// the main thread. An address of any other kind ("/...", "file://...") gives no picture: an
// address from a reply never reads the device's disk. A later request for the same view (and
// state) replaces an earlier one, whose result is then dropped. Call on the main thread.
class WebImage {
public:
    // The picture, or none when it could not be had; on the main thread.
    using Completion = std::function<void(std::shared_ptr<const ui::Image> image)>;

    static void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                                std::shared_ptr<const ui::Image> placeholder = nullptr,
                                Completion completion = nullptr);
    static void setImageWithURL(const std::shared_ptr<ui::Button>& button, const std::string& url,
                                unsigned state = ui::ControlStateNormal,
                                std::shared_ptr<const ui::Image> placeholder = nullptr,
                                Completion completion = nullptr);

    // A picture file of the app itself (its path chosen by the caller), through the same steps.
    static void setImageWithFile(const std::shared_ptr<ui::ImageView>& view, const std::string& path,
                                 std::shared_ptr<const ui::Image> placeholder = nullptr,
                                 Completion completion = nullptr);

    // The picture of a web address, read on the calling thread: from the disk cache, else
    // downloaded (and kept on disk). None for an address that is not http or https.
    static std::shared_ptr<const ui::Image> loadImage(const std::string& url);
    static bool isWebAddress(const std::string& url);
};

}  // namespace net
