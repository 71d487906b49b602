#pragma once

#include "Platform/UIKit/WebEngine.h"
#include "Platform/Web/PageFetch.h"

namespace web {

// The web views' engine of the program: pages over http, https and file fetched on a worker,
// laid out and drawn with litehtml, their pictures fetched through the image loader before the
// load finishes.
class HtmlWebEngine final : public ui::WebEngine {
public:
    explicit HtmlWebEngine(PageLimits limits = {}) : limits_(limits) {}

    bool loadsScheme(const std::string& scheme) const override;
    void load(const ui::WebSource& source, std::function<void(ui::WebLoad)> done) override;

    // The most pictures of a page that are fetched.
    static constexpr size_t kMaxPictures = 64;

private:
    PageLimits limits_;
};

}  // namespace web
