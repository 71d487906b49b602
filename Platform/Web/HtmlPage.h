#pragma once

#include <memory>
#include <string>

#include <litehtml/litehtml.h>

#include "Platform/UIKit/WebEngine.h"
#include "Platform/Web/DocumentContainer.h"

namespace web {

// A page of HTML and CSS laid out and drawn by litehtml. Made and used on the main thread.
class HtmlPage final : public ui::WebPage {
public:
    // The text is cut to the page bounds (HtmlBounds) first.
    HtmlPage(std::string_view html, std::string baseUrl);

    // Absolute addresses of its pictures; give each one's picture before the first layout.
    const std::vector<std::string>& imageUrls() const { return container_.imageUrls(); }
    void setImage(const std::string& url, std::shared_ptr<const ui::Image> image);

    ui::Size layout(double width) override;
    void draw(ui::Canvas& canvas, const ui::Rect& visible) override;
    std::string linkAt(ui::Point p) const override;
    std::string title() const override { return container_.title(); }

private:
    DocumentContainer container_;
    litehtml::document::ptr document_;
    int laidOutWidth_ = -1;
    ui::Size size_;
};

}  // namespace web
