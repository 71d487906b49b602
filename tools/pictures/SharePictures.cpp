/*
 * Draws the pictures of a share sheet and of an app recommendation screen, and sample icons,
 * screenshots and banners for the recommended apps. sharePictures() returns the first two groups,
 * serverPictures() the sample ones under "ad/". Both only build lists of names, sizes and drawing
 * functions; the drawing happens when such a function is called with a Sketch. The sample pictures
 * take their colours and words from constant tables by index, so the loop bounds in
 * serverPictures() and the table lengths have to agree.
 */
#include <cmath>

#include "tools/pictures/Glyphs.h"
#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

using namespace palette;
namespace g = glyphs;

// A round channel button of the share sheet: a coloured disc with a word, grey when the app has no
// id for the channel.
void channel(const Sketch& s, unsigned rgb, const std::string& word, bool grey) {
    cairo_t* cr = s.cr();
    // The point taken off leaves room for the rim: at 47 wide the radius is 22.5, and half of the
    // 1.5 line brings it to 23.25, inside the 23.5 available.
    const double r = s.width() / 2 - 1;
    cairo_arc(cr, s.width() / 2, s.height() / 2, r, 0, 2 * M_PI);
    const Rgba base = grey ? hex(0x8a8f96) : hex(rgb);
    // A grey button ignores rgb altogether. The final true goes with the stroke below, which adds
    // no path of its own and outlines this same disc.
    s.fillVertical(base, grey ? hex(0x5d6168) : hex(rgb, 0.8), 0, s.height(), true);
    s.stroke(hex(0xffffff, 0.6), 1.5);
    s.text(word, "Bold 15px", kWhite, s.width() / 2, s.height() / 2);
}

void plainFill(const Sketch& s, Rgba top, Rgba bottom) {
    cairo_rectangle(s.cr(), 0, 0, s.width(), s.height());
    s.fillVertical(top, bottom, 0, s.height());
}

void recButton(const Sketch& s, const std::string& word, bool pointed) {
    cairo_t* cr = s.cr();
    const double w = s.width(), h = s.height(), r = 6;
    // The pointed shape has its tip at the middle of the left edge. cairo_arc joins its start to
    // the current point with a straight line, so the top and right edges need no calls of their
    // own. At 48 by 35 the first arc runs from (39, 5) to (45, 11), and the second starts at (45,
    // 24).
    if (pointed) {
        cairo_move_to(cr, 2, h / 2);
        cairo_line_to(cr, 13, 5);
        cairo_arc(cr, w - 3 - r, 5 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, w - 3 - r, h - 5 - r, r, 0, M_PI / 2);
        cairo_line_to(cr, 13, h - 5);
        cairo_close_path(cr);
    } else {
        // Top, bottom and right edges match the pointed shape, so both kinds can share the
        // gradient from 5 to h - 5.
        s.roundedRect(3, 5, w - 6, h - 10, r);
    }
    s.fillVertical(hex(0xc2762a), hex(0x8a4a10), 5, h - 5, true);
    s.stroke(hex(0x000000, 0.4), 1);
    // The word moves 4 points right on a pointed button because the tip takes up room on the left.
    s.text(word, "Bold 13px", kWhite, pointed ? w / 2 + 4 : w / 2, h / 2);
}

void tab(const Sketch& s, const std::string& word, bool pressed) {
    // An unpressed tab paints only its word and leaves the ground untouched, so whatever lies
    // behind the picture shows through.
    if (pressed) {
        s.roundedRect(6, 6, s.width() - 12, s.height() - 14, 6);
        s.fillVertical(hex(0xf2a742), hex(0xc9711b), 6, s.height() - 8);
    }
    // One point above the middle centres the word on the highlight: at a height of 47 that runs
    // from 6 to 39, and its middle is 22.5.
    s.text(word, "Bold 15px", pressed ? kWhite : hex(0xe6cfb2), s.width() / 2, s.height() / 2 - 1);
}

// The unnamed namespace has to stay around this function: ProductPictures.cpp defines a star with
// the same parameters, and with external linkage the two would clash when linked.
void star(const Sketch& s, double cx, double cy, double r, Rgba c) {
    cairo_t* cr = s.cr();
    for (int i = 0; i < 10; ++i) {
        // Even corners lie on the outer radius and odd ones at 0.45 of it, starting from the top.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    s.color(c);
    cairo_fill(cr);
}

void stars(const Sketch& s, Rgba c) {
    // Centres at 6, 18, 30, 42 and 54 with a radius of 5.5 fill a 60 by 12 picture, half a point
    // free at each end. The dark and yellow rows share this layout, so they coincide when laid
    // over each other.
    for (int i = 0; i < 5; ++i) star(s, 6 + 12 * i, 6, 5.5, c);
}

void badge(const Sketch& s, unsigned rgb, const std::string& word) {
    cairo_arc(s.cr(), s.width() / 2, s.height() / 2, s.width() / 2 - 2, 0, 2 * M_PI);
    s.color(hex(rgb));
    // Preserving the path lets the white ring follow the same circle. At 30 wide the radius is 13,
    // and the ring reaches 13.75.
    cairo_fill_preserve(s.cr());
    s.stroke(kWhite, 1.5);
    s.text(word, "Bold 11px", kWhite, s.width() / 2, s.height() / 2);
}

void dot(const Sketch& s, Rgba c) {
    cairo_arc(s.cr(), s.width() / 2, s.height() / 2, s.width() / 2 - 0.5, 0, 2 * M_PI);
    s.color(c);
    cairo_fill(s.cr());
}

// The icons, screenshots and banners of the recommended apps on the platform.
const unsigned kIconColours[] = {0xe5533d, 0x2f9e5b, 0x2d7fd3, 0xf0a81c, 0x8e4fc9, 0x16a6a6,
                                 0xd6407e, 0x5a6d85, 0xb8862b, 0x3c9b3a, 0x4a56d0, 0xc6452b};
// Runs parallel to kIconColours: entry i of both belongs to the same app. Both hold 12 entries, a
// number that is also written out in screenshot() and serverPictures(), so all of them change
// together.
const char* kIconWords[] = {"账", "天", "图", "相", "英", "专", "棋", "静", "食", "车", "漫", "听"};

// Indexes both tables without a check, so i must be from 0 to 11.
void appIcon(const Sketch& s, int i) {
    s.roundedRect(0, 0, s.width(), s.height(), s.width() * 0.2);
    s.fillVertical(hex(kIconColours[i], 1), hex(kIconColours[i], 0.75), 0, s.height());
    s.text(kIconWords[i], "Bold 30px", kWhite, s.width() / 2, s.height() / 2);
}

void screenshot(const Sketch& s, int i) {
    cairo_t* cr = s.cr();
    // Stepping by 5 through 12 colours gives neighbouring screenshots clearly separate entries: i
    // from 0 to 5 picks 0, 5, 10, 3, 8 and 1, with no repeat.
    const Rgba tint = hex(kIconColours[(i * 5) % 12]);
    plainFill(s, hex(0xf4f1ec), hex(0xe4ded4));
    cairo_rectangle(cr, 0, 0, s.width(), 44);
    s.color(tint);
    cairo_fill(cr);
    s.text("第" + std::to_string(i + 1) + "屏", "Bold 18px", kWhite, s.width() / 2, 22);
    for (int row = 0; row < 6; ++row) {
        // Rows are 66 apart and the icon square is 52 high, which leaves a gap of 14. The first
        // row's square has the colour of app i, and the following rows step on through the table.
        s.roundedRect(14, 60 + row * 66, 52, 52, 10);
        s.color(hex(kIconColours[(i + row) % 12], 0.85));
        cairo_fill(cr);
        // The bar starts at 78 and is 100 narrower than the picture, which leaves 22 at the right:
        // 60 long at a width of 160. The width must therefore stay above 100. The fainter bar
        // below is 0.6 as long, here 36.
        s.roundedRect(78, 68 + row * 66, s.width() - 100, 12, 4);
        s.color(hex(0x4b4f56, 0.5));
        cairo_fill(cr);
        s.roundedRect(78, 88 + row * 66, (s.width() - 100) * 0.6, 10, 4);
        s.color(hex(0x4b4f56, 0.25));
        cairo_fill(cr);
    }
}

// A banner of 147 x 92 pixels, the size of its button: the sketch is half that in points.
void banner(const Sketch& s, int i) {
    // Titles and colours are matched by index with no wrapping, so i must be from 0 to 3; a
    // further banner needs an entry in both arrays and a higher bound in serverPictures().
    const char* titles[] = {"本周精选", "效率神器", "亲子时光", "旅行必备"};
    const unsigned top[] = {0x2d7fd3, 0x2f9e5b, 0xd6407e, 0xf0a81c};
    const double w = s.width(), h = s.height();
    s.roundedRect(0, 0, w, h, 4);
    s.fillVertical(hex(top[i]), hex(top[i], 0.6), 0, h);
    s.text(titles[i], "Bold 11px", kWhite, w / 2, h / 2 - 5);
    s.text("专题推荐", "6px", hex(0xffffff, 0.85), w / 2, h / 2 + 11);
}

}  // namespace

// Entries whose names end in _n are the grey twins of a channel button and differ only in the
// flag. The numbered tab pictures likewise repeat the same word in a plain and a pressed form, so
// a changed word has to be changed in both entries.
std::vector<Picture> sharePictures() {
    std::vector<Picture> out = {
        {"share_weixin_f.png", 47, 47, [](const Sketch& s) { channel(s, 0x3fb53f, "好友", false); }},
        {"share_weixin_f_n.png", 47, 47, [](const Sketch& s) { channel(s, 0x3fb53f, "好友", true); }},
        {"share_weixin.png", 47, 47, [](const Sketch& s) { channel(s, 0x2f9e5b, "朋友圈", false); }},
        {"share_weixin_n.png", 47, 47, [](const Sketch& s) { channel(s, 0x2f9e5b, "朋友圈", true); }},
        {"share_weibo.png", 47, 47, [](const Sketch& s) { channel(s, 0xe0402b, "微博", false); }},
        {"share_weibo_n.png", 47, 47, [](const Sketch& s) { channel(s, 0xe0402b, "微博", true); }},
        {"share_qzone.png", 47, 47, [](const Sketch& s) { channel(s, 0xf2b01e, "空间", false); }},
        {"share_qzone_n.png", 47, 47, [](const Sketch& s) { channel(s, 0xf2b01e, "空间", true); }},
        {"share_msg.png", 47, 47, [](const Sketch& s) { channel(s, 0x2d9be0, "短信", false); }},
        {"share_link.png", 47, 47, [](const Sketch& s) { channel(s, 0x6b5bd6, "链接", false); }},
        {"share_close.png", 47, 47,
         [](const Sketch& s) {
             // The ring's outer edge is at 22 plus half the line width, 23, which just fits the
             // 47-point square.
             cairo_arc(s.cr(), 23.5, 23.5, 22, 0, 2 * M_PI);
             s.stroke(kWhite, 2);
             g::cross(s, 23.5, 23.5, 18, kWhite, 2.5);
         }},
        {"sys_rec_bg.jpg", 320, 548, [](const Sketch& s) { plainFill(s, hex(0x4a2f1c), hex(0x1f140c)); }},
        {"sys_rec_topbg.png", 320, 64, [](const Sketch& s) { plainFill(s, hex(0xa45a1c), hex(0x6e3a10)); }},
        {"sys_rec_close.png", 48, 35, [](const Sketch& s) { recButton(s, "关闭", false); }},
        {"sys_rec_back.png", 48, 35, [](const Sketch& s) { recButton(s, "返回", true); }},
        {"sys_rec_share.png", 48, 35, [](const Sketch& s) { recButton(s, "分享", false); }},
        {"sys_rec_toptabbg.png", 320, 47,
         [](const Sketch& s) { plainFill(s, hex(0x5c381c), hex(0x3a2412)); }},
        {"sys_rec_btn1.png", 107, 47, [](const Sketch& s) { tab(s, "精品推荐", false); }},
        {"sys_rec_btn2.png", 107, 47, [](const Sketch& s) { tab(s, "下载排行", false); }},
        {"sys_rec_btn3.png", 107, 47, [](const Sketch& s) { tab(s, "装机必备", false); }},
        {"sys_rec_btnpress1.png", 107, 47, [](const Sketch& s) { tab(s, "精品推荐", true); }},
        {"sys_rec_btnpress2.png", 107, 47, [](const Sketch& s) { tab(s, "下载排行", true); }},
        {"sys_rec_btnpress3.png", 107, 47, [](const Sketch& s) { tab(s, "装机必备", true); }},
        {"sys_rec_toprecbg.png", 320, 110,
         [](const Sketch& s) { plainFill(s, hex(0x000000, 0.25), hex(0x000000, 0.4)); }},
        {"sys_rec_dotno.png", 6, 6, [](const Sketch& s) { dot(s, hex(0xffffff, 0.45)); }},
        {"sys_rec_dotyes.png", 6, 6, [](const Sketch& s) { dot(s, hex(0xf2a742)); }},
        {"sys_rec_iconbg.png", 57, 57,
         [](const Sketch& s) {
             s.roundedRect(0.5, 0.5, 56, 56, 11);
             // Only the outline is painted, so the inside of the frame stays clear.
             s.stroke(hex(0x000000, 0.5), 1.5);
         }},
        {"sys_rec_defaulticon.png", 57, 57,
         [](const Sketch& s) {
             s.roundedRect(0, 0, 57, 57, 10);
             s.fillVertical(hex(0x8d7a66), hex(0x5e4f40), 0, 57);
             g::download(s, 28.5, 28.5, 26, hex(0xffffff, 0.7), 2.5);
         }},
        {"sys_rec_defaultimg.png", 83, 124,
         [](const Sketch& s) {
             plainFill(s, hex(0x6b5a48), hex(0x4a3d30));
             s.text("加载中", "13px", hex(0xffffff, 0.7), 41.5, 62);
         }},
        {"sys_rec_recommend.png", 30, 30, [](const Sketch& s) { badge(s, 0xe5533d, "荐"); }},
        {"sys_rec_hot.png", 30, 30, [](const Sketch& s) { badge(s, 0xf07b1c, "热"); }},
        {"sys_rec_new.png", 30, 30, [](const Sketch& s) { badge(s, 0x2f9e5b, "新"); }},
        {"sys_rec_starsblack.png", 60, 12, [](const Sketch& s) { stars(s, hex(0x000000, 0.45)); }},
        {"sys_rec_starsyellow.png", 60, 12, [](const Sketch& s) { stars(s, hex(0xf7c325)); }},
        {"sys_rec_download.png", 50, 35,
         [](const Sketch& s) {
             s.roundedRect(2, 6, 46, 23, 11);
             // The gradient ends at 29 because the shape starts at 6 and is 23 high.
             s.fillVertical(hex(0xfde6b8), hex(0xf2b95c), 6, 29);
         }},
        {"sys_rec_cellline.png", 320, 2,
         [](const Sketch& s) {
             cairo_rectangle(s.cr(), 0, 0, s.width(), 1);
             s.color(hex(0x000000, 0.5));
             cairo_fill(s.cr());
             // A faint light line directly under the dark one gives the divider an engraved look.
             // The dark strip is filled first, which empties the path, so each strip keeps its own
             // colour.
             cairo_rectangle(s.cr(), 0, 1, s.width(), 1);
             s.color(hex(0xffffff, 0.08));
             cairo_fill(s.cr());
         }},
        {"sys_rec_cellhigh.png", 320, 72,
         [](const Sketch& s) { plainFill(s, hex(0xffffff, 0.12), hex(0xffffff, 0.06)); }},
        {"sys_rec_gallerybg.png", 320, 145,
         [](const Sketch& s) { plainFill(s, hex(0x000000, 0.35), hex(0x000000, 0.2)); }},
        {"sys_rec_unfold.png", 45, 23, [](const Sketch& s) { recButton(s, "展开", false); }},
        {"sys_rec_fold.png", 45, 23, [](const Sketch& s) { recButton(s, "收起", false); }},
        {"Icon.png", 57, 57,
         [](const Sketch& s) {
             s.roundedRect(0, 0, 57, 57, 11);
             s.fillVertical(hex(0x38b6f0), hex(0x1c7fd6), 0, 57);
             s.text("L", "Bold 34px", kWhite, 28.5, 28.5);
         },
         true},
    };
    return out;
}

// File names count from 1 and table indexes from 0, so "ad/icon-1.png" uses entry 0.
std::vector<Picture> serverPictures() {
    std::vector<Picture> out;
    // Here and in the loops below the lambda captures i by value: it is called after the loop
    // variable is gone, and a reference would dangle.
    for (int i = 0; i < 12; ++i)
        out.push_back({"ad/icon-" + std::to_string(i + 1) + ".png", 57, 57,
                       [i](const Sketch& s) { appIcon(s, i); }, true});
    for (int i = 0; i < 6; ++i)
        out.push_back({"ad/shot-" + std::to_string(i + 1) + ".png", 160, 240,
                       [i](const Sketch& s) { screenshot(s, i); }, true});
    for (int i = 0; i < 4; ++i)
        out.push_back({"ad/banner-" + std::to_string(i + 1) + ".png", 73.5, 46,
                       [i](const Sketch& s) { banner(s, i); }, true});
    return out;
}

}  // namespace pictures
