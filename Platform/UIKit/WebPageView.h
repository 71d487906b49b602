#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/View.h"
#include "Platform/UIKit/WebEngine.h"

namespace ui {

// The drawn page inside a web view's scroll view; a tap on a link hands its address on.
class WebPageView : public View {
public:
    using LinkTap = std::function<void(const std::string& url)>;
    explicit WebPageView(LinkTap onLink);

    void setPage(std::shared_ptr<WebPage> page) { page_ = std::move(page); }
    void draw(Canvas& canvas) override;
    void touchesEnded(Point p) override;

private:
    std::shared_ptr<WebPage> page_;
    LinkTap onLink_;
};

}  // namespace ui
