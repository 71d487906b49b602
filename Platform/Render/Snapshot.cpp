#include "Platform/Render/Snapshot.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/Blur.h"
#include "Platform/Render/CairoCanvas.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"

namespace render {

namespace {

bool finite(const ui::Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

ui::ContentMode contentMode(ui::LayerGravity gravity) {
    switch (gravity) {
        case ui::LayerGravity::ResizeAspect:
            return ui::ContentMode::ScaleAspectFit;
        case ui::LayerGravity::ResizeAspectFill:
            return ui::ContentMode::ScaleAspectFill;
        case ui::LayerGravity::Center:
            return ui::ContentMode::Center;
        default:
            return ui::ContentMode::ScaleToFill;
    }
}

void drawTree(cairo_t* cr, CairoCanvas& canvas, ui::View& view);

// Moves the context from the superview's bounds space into the view's: the view's centre, its
// transform about the centre, then its bounds origin. False when the view cannot show (a
// collapsed transform or broken numbers), which would otherwise break the whole context.
bool enter(cairo_t* cr, const ui::View& view) {
    const ui::AffineTransform& t = view.transform();
    const ui::Presentation shown = view.presentation();
    const ui::Rect b = shown.bounds;
    const ui::Point c = shown.center;
    const double det = t.a * t.d - t.b * t.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(t.tx) || !std::isfinite(t.ty) ||
        !finite(b) || !std::isfinite(c.x) || !std::isfinite(c.y))
        return false;
    cairo_translate(cr, c.x, c.y);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
    cairo_translate(cr, -b.width() / 2 - b.x(), -b.height() / 2 - b.y());
    return true;
}

// Draws the view in its own bounds space.
void drawView(cairo_t* cr, CairoCanvas& canvas, ui::View& view) {
    const ui::Presentation shown = view.presentation();
    if (view.isHidden() || shown.alpha <= 0) return;
    const ui::Rect b = shown.bounds;
    const ui::Layer& layer = view.layer();
    const double alpha = std::min(shown.alpha, 1.0);
    cairo_save(cr);
    // A blurring backdrop blurs what is already drawn beneath it, whatever its own alpha.
    if (const auto* blur = dynamic_cast<const ui::BlurView*>(&view)) blurUnder(cr, b, blur->blurRadius());
    // A translucent view is composed on its own, then laid over what is below as one picture.
    if (alpha < 1) cairo_push_group(cr);
    if (view.clipsToBounds()) {
        appendRoundedRect(cr, b, layer.cornerRadius);
        cairo_clip(cr);
    }
    if (const auto* blur = dynamic_cast<const ui::BlurView*>(&view)) canvas.fillRect(b, blur->tintColor());
    canvas.fillRect(b, view.backgroundColor(), layer.cornerRadius);
    if (layer.contents)
        canvas.drawImage(*layer.contents, ui::ImageView::placeImage(layer.contents->size(), b,
                                                                    contentMode(layer.contentsGravity)));
    cairo_save(cr);
    view.draw(canvas);
    cairo_restore(cr);
    drawTree(cr, canvas, view);
    // The border lies inside the bounds, over the subviews.
    if (layer.borderWidth > 0) {
        const double w = layer.borderWidth;
        canvas.strokeRect(b.insetBy(w / 2, w / 2), layer.borderColor, w,
                          std::max(0.0, layer.cornerRadius - w / 2));
    }
    if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void drawTree(cairo_t* cr, CairoCanvas& canvas, ui::View& view) {
    // A copy: drawing must not be disturbed by a view that changes the tree.
    const std::vector<std::shared_ptr<ui::View>> subviews = view.subviews();
    for (const auto& sub : subviews) {
        cairo_save(cr);
        if (enter(cr, *sub)) drawView(cr, canvas, *sub);
        cairo_restore(cr);
    }
}

}  // namespace

Bitmap Snapshot::render(ui::View& view, double scale) {
    view.layoutIfNeeded();
    const ui::Rect b = view.bounds();
    const bool usable = finite(b) && std::isfinite(scale) && scale > 0;
    auto pixels = [&](double points) {
        return usable ? static_cast<int>(std::clamp(std::ceil(points * scale - 1e-6), 1.0, 32767.0)) : 1;
    };
    Bitmap bitmap(pixels(b.width()), pixels(b.height()));
    if (!usable) return bitmap;
    cairo_t* cr = cairo_create(bitmap.surface());
    if (dynamic_cast<ui::Window*>(&view)) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -b.x(), -b.y());
    {
        CairoCanvas canvas(cr);
        drawView(cr, canvas, view);
    }
    cairo_destroy(cr);
    cairo_surface_flush(bitmap.surface());
    return bitmap;
}

bool Snapshot::writePng(ui::View& view, const std::filesystem::path& file, double scale) {
    return render(view, scale).writePng(file);
}

}  // namespace render
