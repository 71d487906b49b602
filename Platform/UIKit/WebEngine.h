#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Error.h"
#include "Platform/UIKit/Geometry.h"

namespace ui {

// A page laid out and ready to draw, in the page's own units (one CSS pixel a point).
class WebPage {
public:
    virtual ~WebPage() = default;
    // Lays the page out for a viewport width; the size its content takes, at least that wide.
    virtual Size layout(double width) = 0;
    // Draws the part of the page within visible (page units).
    virtual void draw(Canvas& canvas, const Rect& visible) = 0;
    // The absolute address of the link at a point of the page; empty when there is none.
    virtual std::string linkAt(Point p) const = 0;
    virtual std::string title() const = 0;
};

// Where a page comes from: an address to fetch, or a text given with its address.
struct WebSource {
    std::string url;
    std::optional<std::string> html;
};

// The end of a load: the page and the address it came from (after redirects), or what failed.
struct WebLoad {
    std::string url;
    std::shared_ptr<WebPage> page;
    std::optional<Error> error;
};

// What fetches, lays out and draws the pages of web views. Without one installed, web views only
// record what they are asked to load.
class WebEngine {
public:
    virtual ~WebEngine() = default;
    // Whether the engine loads addresses of this (lower-case) scheme.
    virtual bool loadsScheme(const std::string& scheme) const = 0;
    // Gets the page (its text and pictures) away from the main thread and calls done on the main
    // queue. The load may be abandoned: done must hold nothing that goes with the web view.
    virtual void load(const WebSource& source, std::function<void(WebLoad)> done) = 0;

    static std::shared_ptr<WebEngine> current();
    static void install(std::shared_ptr<WebEngine> engine);
};

// The error a web view reports for a failed load, with the phone's description.
Error webLoadError(int code);

}  // namespace ui
