#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <litehtml/litehtml.h>

#include "Platform/UIKit/Canvas.h"
#include "Platform/UIKit/Image.h"

namespace web {

// What litehtml lays out and draws with: the platform's text measurer for the sizes of words, a
// canvas for the drawing, and the pictures the page names once they have been fetched.
class DocumentContainer final : public litehtml::document_container {
public:
    explicit DocumentContainer(std::string baseUrl);

    const std::string& baseUrl() const { return baseUrl_; }
    const std::string& title() const { return title_; }
    void setViewport(int width, int height) {
        viewportWidth_ = width;
        viewportHeight_ = height;
    }
    // Absolute addresses of the pictures the page asked for, in the order asked.
    const std::vector<std::string>& imageUrls() const { return imageOrder_; }
    void setImage(const std::string& url, std::shared_ptr<const ui::Image> image);
    // An address of the page (a link, a picture) made absolute against the page's base.
    std::string resolve(const std::string& ref) const;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override {}
    // Words end where a line may break (the Unicode line breaking rules); every blank is a space.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override {}
    void set_cursor(const litehtml::tchar_t* cursor) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    // Style sheets of other addresses are not fetched: the page keeps its own styles.
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override {}
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

    // The canvas of the drawing going on (set_clip has no other way to reach it); clips left
    // open on the one before are closed.
    void setCanvas(ui::Canvas* canvas);

private:
    struct FontFace {
        ui::Font font;
        unsigned decoration = 0;
        int ascent = 0;
        int height = 0;
    };
    const FontFace& face(litehtml::uint_ptr hFont) const;
    std::shared_ptr<const ui::Image> image(const std::string& src, const char* base) const;

    std::string baseUrl_;
    std::string title_;
    int viewportWidth_ = 320;
    int viewportHeight_ = 568;
    std::vector<FontFace> fonts_;
    std::unordered_map<std::string, int> widths_;  // font number and text -> width
    std::set<std::string> imagesAsked_;
    std::vector<std::string> imageOrder_;
    std::map<std::string, std::shared_ptr<const ui::Image>> images_;
    ui::Canvas* canvas_ = nullptr;
    int clips_ = 0;
};

}  // namespace web
