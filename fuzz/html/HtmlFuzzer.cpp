// Lays out and draws arbitrary bytes as a web page: whatever the bytes, the page is cut to its
// bounds, laid out at two widths, drawn, and its links looked up, without a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Render/Bitmap.h"
#include "Platform/Render/CairoCanvas.h"
#include "Platform/Web/HtmlBounds.h"
#include "Platform/Web/HtmlPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view kept = web::HtmlBounds().within(bytes);
    if (kept.size() > bytes.size() || bytes.substr(0, kept.size()) != kept) std::abort();

    web::HtmlPage page(bytes, "http://127.0.0.1/pages/index.html");
    for (double width : {320.0, 100.0}) {
        ui::Size size = page.layout(width);
        if (size.width < width || size.height < 0) std::abort();
    }
    render::Bitmap bitmap(320, 480);
    cairo_t* cr = cairo_create(bitmap.surface());
    {
        render::CairoCanvas canvas(cr);
        page.draw(canvas, {0, 0, 320, 480});
    }
    cairo_destroy(cr);
    for (double y : {5.0, 50.0, 200.0}) (void)page.linkAt({10, y});
    (void)page.title();
    return 0;
}
