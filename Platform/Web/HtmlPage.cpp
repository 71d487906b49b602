/*
 * Joins a page's text, its litehtml document and the container that litehtml calls back for fonts,
 * pictures and drawing. The constructor bounds and parses the text; layout must then run before
 * drawing or looking up links, since both use the positions it computes. A new picture makes the
 * last layout stale.
 */
#include "Platform/Web/HtmlPage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Web/DefaultStyle.h"
#include "Platform/Web/HtmlBounds.h"

namespace web {

namespace {
litehtml::context& sharedContext() {
    // Made on first use with its style sheet already loaded, then shared by the pages and never
    // deleted.
    static litehtml::context* context = [] {
        auto* c = new litehtml::context();
        c->load_master_stylesheet(kDefaultStyle);
        return c;
    }();
    return *context;
}
}  // namespace

HtmlPage::HtmlPage(std::string_view html, std::string baseUrl) : container_(std::move(baseUrl)) {
    // The copy supplies the terminating null that a string_view need not have. The document keeps
    // a pointer to container_, which is declared before it and so is destroyed after it.
    std::string text(HtmlBounds().within(html));
    document_ = litehtml::document::createFromUTF8(text.c_str(), &container_, &sharedContext());
}

void HtmlPage::setImage(const std::string& url, std::shared_ptr<const ui::Image> image) {
    container_.setImage(url, std::move(image));
    // Widths are at least 1 in layout, so -1 matches none and forces the next call to render
    // again.
    laidOutWidth_ = -1;
}

ui::Size HtmlPage::layout(double width) {
    int w = std::max(1, static_cast<int>(std::lround(width)));
    if (w == laidOutWidth_ || !document_) return size_;
    container_.setViewport(w, 568);
    document_->render(w);
    laidOutWidth_ = w;
    // Content that cannot shrink may be wider than asked: 500 at a width of 320 gives 500.
    size_ = {static_cast<double>(std::max(w, document_->width())), static_cast<double>(document_->height())};
    return size_;
}

void HtmlPage::draw(ui::Canvas& canvas, const ui::Rect& visible) {
    if (!document_) return;
    canvas.save();
    container_.setCanvas(&canvas);
    int x = static_cast<int>(std::floor(visible.x())), y = static_cast<int>(std::floor(visible.y()));
    // Rounded outwards so that partly visible pixels are drawn: 10.4 to 20.2 becomes x 10, width
    // 11.
    litehtml::position clip(x, y, static_cast<int>(std::ceil(visible.maxX())) - x,
                            static_cast<int>(std::ceil(visible.maxY())) - y);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, 0, &clip);
    // Closes clips still open on the canvas, so it must precede the restore that pairs with the
    // save above.
    container_.setCanvas(nullptr);
    canvas.restore();
}

std::string HtmlPage::linkAt(ui::Point p) const {
    if (!document_ || !document_->root()) return {};
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    // The hit is the innermost element, such as a b inside a link, so the search climbs to the
    // nearest a.
    for (auto el = document_->root()->get_element_by_point(x, y, x, y); el; el = el->parent()) {
        const char* tag = el->get_tagName();
        if (!tag || std::strcmp(tag, "a") != 0) continue;
        const char* href = el->get_attr("href");
        if (!href || !*href) return {};
        return container_.resolve(href);
    }
    return {};
}

}  // namespace web
