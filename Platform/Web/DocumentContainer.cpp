/*
 * Connects litehtml to the platform: it hands out fonts, measures and splits text, collects
 * picture addresses and paints text, backgrounds, borders and list markers on a ui::Canvas.
 * Pictures are not fetched here: load_image records resolved addresses, setImage stores pictures
 * by address, and sizing and painting look them up. The painting methods get their canvas from
 * hdc, but the clip methods get no hdc and use the one given to setCanvas, so both must be the
 * same canvas while a page is drawn.
 */
#include "Platform/Web/DocumentContainer.h"

#include <pango/pango.h>

#include <cstring>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/Web/WebAddress.h"

namespace web {

namespace {

// Channels go from 0-255 to 0-1, so 51 becomes 0.2.
ui::Color colorOf(const litehtml::web_color& c) {
    return ui::Color::rgba(c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

ui::Rect rectOf(const litehtml::position& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.width),
            static_cast<double>(p.height)};
}

// hdc is the canvas pointer itself carried as an integer. A value of 0 gives null, on which the
// painting methods return at once.
ui::Canvas* canvasOf(litehtml::uint_ptr hdc) {
    return reinterpret_cast<ui::Canvas*>(hdc);
}

}  // namespace

DocumentContainer::DocumentContainer(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

std::string DocumentContainer::resolve(const std::string& ref) const {
    return resolveAddress(baseUrl_, ref);
}

void DocumentContainer::setImage(const std::string& url, std::shared_ptr<const ui::Image> image) {
    // A null picture is ignored and cannot replace a stored one. The key must be the resolved
    // address, because image looks pictures up by it.
    if (image) images_[url] = std::move(image);
}

// Font handles count from 1, so handle 1 is fonts_[0]. Handle 0 or one past the end gets the
// fallback instead of reading outside the list.
const DocumentContainer::FontFace& DocumentContainer::face(litehtml::uint_ptr hFont) const {
    static const FontFace fallback{ui::Font::systemFont(16), 0, 16, 20};
    size_t i = static_cast<size_t>(hFont);
    return i >= 1 && i <= fonts_.size() ? fonts_[i - 1] : fallback;
}

litehtml::uint_ptr DocumentContainer::create_font(const litehtml::tchar_t*, int size, int weight,
                                                  litehtml::font_style, unsigned int decoration,
                                                  litehtml::font_metrics* fm) {
    // Size and weight alone choose the font: a weight from 600 up is bold, and a size below 1
    // becomes 1.
    FontFace f;
    f.font =
        weight >= 600 ? ui::Font::boldSystemFont(std::max(1, size)) : ui::Font::systemFont(std::max(1, size));
    f.decoration = decoration;
    f.height = static_cast<int>(std::ceil(ui::TextMeasurer::current().lineHeight(f.font)));
    // The ascent is taken as four fifths of the line height: a height of 20 gives an ascent of 16
    // and a descent of 4.
    f.ascent = static_cast<int>(std::lround(f.height * 0.8));
    if (fm) {
        fm->height = f.height;
        fm->ascent = f.ascent;
        fm->descent = f.height - f.ascent;
        fm->x_height = std::max(1, size / 2);
        // Spaces have something to show only in decorated text, where the line must run on between
        // the words.
        fm->draw_spaces = decoration != 0;
    }
    fonts_.push_back(f);
    return static_cast<litehtml::uint_ptr>(fonts_.size());
}

void DocumentContainer::split_text(const char* text,
                                   const std::function<void(const litehtml::tchar_t*)>& on_word,
                                   const std::function<void(const litehtml::tchar_t*)>& on_space) {
    const int bytes = static_cast<int>(std::strlen(text));
    // The GLib and Pango calls below need valid UTF-8, so other text goes to litehtml's own
    // splitting.
    if (!g_utf8_validate(text, bytes, nullptr))
        return document_container::split_text(text, on_word, on_space);
    const int characters = static_cast<int>(g_utf8_strlen(text, bytes));
    // Pango fills one entry more than there are characters, for the position after the last one.
    std::vector<PangoLogAttr> attrs(static_cast<size_t>(characters) + 1);
    pango_get_log_attrs(text, bytes, -1, pango_language_from_string("zh-cn"), attrs.data(),
                        static_cast<int>(attrs.size()));
    std::string word;
    auto endWord = [&] {
        if (!word.empty()) on_word(word.c_str());
        word.clear();
    };
    const char* p = text;
    for (int i = 0; i < characters; ++i) {
        const char* next = g_utf8_next_char(p);
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            endWord();
            // Each blank is reported by itself, so two spaces in a row make two on_space calls.
            const char blank[2] = {c, 0};
            on_space(blank);
        } else {
            // The mark means a line may break before this character, so the word so far ends and
            // this character starts the next. This lets Chinese text wrap without spaces: "你好 ok"
            // is reported as 你, 好, a space and ok.
            if (attrs[static_cast<size_t>(i)].is_line_break) endWord();
            word.append(p, next);
        }
        p = next;
    }
    endWord();
}

int DocumentContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    // The separator keeps keys apart: without it, handle 1 with text "2a" and handle 12 with text
    // "a" would share one.
    std::string key = std::to_string(hFont) + '\x1f' + text;
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    const FontFace& f = face(hFont);
    // The huge box keeps the text from being cut or wrapped. The width is rounded up, 30.2 to 31,
    // so litehtml does not reserve less than the text needs.
    ui::Size s = ui::TextMeasurer::current().measure(text, f.font, {1e6, 1e6}, ui::LineBreakMode::Clip);
    int width = static_cast<int>(std::ceil(s.width));
    widths_.emplace(std::move(key), width);
    return width;
}

void DocumentContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                  litehtml::uint_ptr hFont, litehtml::web_color color,
                                  const litehtml::position& pos) {
    auto* canvas = canvasOf(hdc);
    if (!canvas) return;
    const FontFace& f = face(hFont);
    ui::Color c = colorOf(color);
    // A little room on the right: the measured width is rounded, the drawn one is not.
    ui::Rect box{static_cast<double>(pos.x), static_cast<double>(pos.y), pos.width + f.font.pointSize,
                 static_cast<double>(std::max(pos.height, f.height))};
    canvas->drawText(text, box, f.font, c, ui::TextAlignment::Left, ui::LineBreakMode::Clip, 1);
    // The lines are placed from the baseline: with pos.y 100 and an ascent of 16 it is at 116, the
    // underline at 117.5 and, for a 16-point font, the strike at 111.2. They span pos.width, not
    // the widened box, so they end with the text.
    double baseline = pos.y + f.ascent;
    if (f.decoration & litehtml::font_decoration_underline)
        canvas->drawLine({box.x(), baseline + 1.5}, {box.x() + pos.width, baseline + 1.5}, c, 1);
    if (f.decoration & litehtml::font_decoration_linethrough) {
        double mid = baseline - f.font.pointSize * 0.3;
        canvas->drawLine({box.x(), mid}, {box.x() + pos.width, mid}, c, 1);
    }
}

int DocumentContainer::pt_to_px(int pt) const {
    // An inch has 96 CSS pixels and 72 points: 12 points are 16 pixels, and 10 points round from
    // 13.33 to 13.
    return static_cast<int>(std::lround(pt * 96.0 / 72.0));
}

void DocumentContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* canvas = canvasOf(hdc);
    if (!canvas) return;
    ui::Rect r = rectOf(marker.pos);
    ui::Color c = colorOf(marker.color);
    switch (marker.marker_type) {
        case litehtml::list_style_type_circle:
            // A corner radius of half the width turns the square outline into a ring.
            canvas->strokeRect(r, c, 1, r.width() / 2);
            break;
        case litehtml::list_style_type_disc:
            canvas->fillEllipse(r, c);
            break;
        case litehtml::list_style_type_square:
            canvas->fillRect(r, c);
            break;
        default:
            break;  // numbered markers come as text
    }
}

void DocumentContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    if (!src || !*src) return;
    // A null or empty baseurl falls back to the page's own base. The set lets each address into
    // imageOrder_ once, at the place where it was first asked for.
    std::string url = resolveAddress(baseurl && *baseurl ? baseurl : baseUrl_, src);
    if (imagesAsked_.insert(url).second) imageOrder_.push_back(url);
}

std::shared_ptr<const ui::Image> DocumentContainer::image(const std::string& src, const char* base) const {
    if (src.empty()) return nullptr;
    // The address must be resolved just as in load_image, or stored pictures would not be found.
    auto it = images_.find(resolveAddress(base && *base ? base : baseUrl_, src));
    return it == images_.end() ? nullptr : it->second;
}

void DocumentContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                       litehtml::size& sz) {
    // A picture not stored yet counts as 0 by 0, so a page laid out before setImage needs another
    // layout for the picture's own size to count.
    auto picture = image(src ? src : "", baseurl);
    sz.width = picture ? static_cast<int>(std::lround(picture->size().width)) : 0;
    sz.height = picture ? static_cast<int>(std::lround(picture->size().height)) : 0;
}

void DocumentContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* canvas = canvasOf(hdc);
    if (!canvas) return;
    ui::Rect clip = rectOf(bg.clip_box);
    double radius = bg.border_radius.top_left_x;
    // The horizontal radius of the top left corner serves for all four corners.
    if (bg.color.alpha > 0) canvas->fillRect(clip, colorOf(bg.color), radius);
    auto picture = image(bg.image, bg.baseurl.c_str());
    if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    double w = bg.image_size.width, h = bg.image_size.height;
    // litehtml gives the picture's place in page coordinates.
    double x0 = bg.position_x, y0 = bg.position_y;
    bool repeatX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    bool repeatY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // Steps back by whole tiles until the first one starts at or before the clip's edge: with w
    // 50, a clip from 10 and x0 70, x0 becomes 20 and then -30. The size test above keeps w and h
    // positive; with 0 these loops would not end.
    if (repeatX)
        while (x0 > clip.x()) x0 -= w;
    if (repeatY)
        while (y0 > clip.y()) y0 -= h;
    canvas->save();
    canvas->clip(clip);
    // Tiles are bounded: a tiny picture over a large box is drawn at most a few thousand times.
    int drawn = 0;
    for (double y = y0; y < clip.maxY() && drawn < 4096; y += h) {
        for (double x = x0; x < clip.maxX() && drawn < 4096; x += w) {
            canvas->drawImage(*picture, {x, y, w, h});
            ++drawn;
            if (!repeatX) break;
        }
        if (!repeatY) break;
    }
    canvas->restore();
}

void DocumentContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                                     const litehtml::position& pos, bool) {
    auto* canvas = canvasOf(hdc);
    if (!canvas) return;
    auto shows = [](const litehtml::border& e) {
        return e.width > 0 && e.style != litehtml::border_style_none &&
               e.style != litehtml::border_style_hidden && e.color.alpha > 0;
    };
    ui::Rect r = rectOf(pos);
    // Every visible style is painted as a solid bar inside pos. The left and right bars come last
    // and run the full height, so their colours cover the corners.
    if (shows(b.top))
        canvas->fillRect({r.x(), r.y(), r.width(), static_cast<double>(b.top.width)}, colorOf(b.top.color));
    if (shows(b.bottom))
        canvas->fillRect({r.x(), r.maxY() - b.bottom.width, r.width(), static_cast<double>(b.bottom.width)},
                         colorOf(b.bottom.color));
    if (shows(b.left))
        canvas->fillRect({r.x(), r.y(), static_cast<double>(b.left.width), r.height()},
                         colorOf(b.left.color));
    if (shows(b.right))
        canvas->fillRect({r.maxX() - b.right.width, r.y(), static_cast<double>(b.right.width), r.height()},
                         colorOf(b.right.color));
}

void DocumentContainer::set_caption(const litehtml::tchar_t* caption) {
    title_ = caption ? caption : "";
}

void DocumentContainer::set_base_url(const litehtml::tchar_t* base_url) {
    // A relative base is resolved against the current one, and addresses resolved from then on
    // count from the result. An empty one changes nothing.
    if (base_url && *base_url) baseUrl_ = resolveAddress(baseUrl_, base_url);
}

void DocumentContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase) {
        // The cast is needed because toupper and tolower are undefined for negative values, which
        // the bytes of UTF-8 text can be as plain char.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
}

void DocumentContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                                 bool valid_x, bool valid_y) {
    if (!canvas_) return;
    // Each clip saves the canvas state first, and clips_ counts the saves so that del_clip never
    // restores more than were made here.
    canvas_->save();
    ++clips_;
    ui::Rect r = rectOf(pos);
    // A direction without a valid clip gets a span from -1e6 to 1e6, so only the other one cuts.
    if (!valid_x) r = {-1e6, r.y(), 2e6, r.height()};
    if (!valid_y) r = {r.x(), -1e6, r.width(), 2e6};
    canvas_->clip(r);
}

void DocumentContainer::del_clip() {
    if (!canvas_ || clips_ == 0) return;
    --clips_;
    canvas_->restore();
}

// Clips still open are undone on the old canvas before it is replaced, which leaves its saves and
// restores balanced and starts the new one at a count of 0.
void DocumentContainer::setCanvas(ui::Canvas* canvas) {
    while (clips_ > 0) del_clip();
    canvas_ = canvas;
}

void DocumentContainer::get_client_rect(litehtml::position& client) const {
    client.x = 0;
    client.y = 0;
    client.width = viewportWidth_;
    client.height = viewportHeight_;
}

void DocumentContainer::get_media_features(litehtml::media_features& media) const {
    // Media queries see a screen as large as the viewport, while the device size is fixed and does
    // not follow it.
    media.type = litehtml::media_type_screen;
    media.width = viewportWidth_;
    media.height = viewportHeight_;
    media.device_width = 320;
    media.device_height = 568;
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 192;
}

void DocumentContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "CN";
}

}  // namespace web
