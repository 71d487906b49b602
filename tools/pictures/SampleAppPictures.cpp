#include "tools/pictures/Palette.h"
#include "tools/pictures/Pictures.h"

namespace pictures {

namespace {

struct Tile {
    const char* name;
    unsigned colour;
    const char* word;
};

const Tile kTiles[] = {
    {"360", 0x2f4f6f, "景"},        {"albums", 0x4f8a3c, "园"}, {"black", 0x8e2f2a, "红"},
    {"components", 0x8b5a2b, "件"}, {"feeds", 0xc08a2e, "讯"},  {"form", 0x6a5acd, "表"},
    {"gallery", 0x2e5e3e, "相"},    {"gift", 0xa8323e, "礼"},   {"leaf", 0x3e7a46, "茶"},
    {"longjing", 0x6b9e3f, "龙"},   {"map", 0x3a7d8c, "店"},    {"member", 0x2e5e3e, "会"},
    {"news", 0xb5533c, "闻"},       {"oolong", 0x8a7a2e, "乌"}, {"puer", 0x5c3a21, "普"},
    {"teapot", 0x7a4a24, "壶"},
};

// A rounded square of one colour with a white character, on a transparent ground; the square keeps
// a narrow margin all round.
void tile(const Sketch& s, Rgba colour, const char* word) {
    const double side = s.width(), margin = side / 24;
    s.roundedRect(margin, margin, side - 2 * margin, side - 2 * margin, side * 5 / 24);
    s.color(colour);
    cairo_fill(s.cr());
    // The font's line box sits a little above its characters' ink: a touch lower centres the ink.
    s.text(word, "Bold 60px", palette::kWhite, side / 2, side / 2 + 1.75);
}

}  // namespace

std::vector<Picture> sampleAppPictures() {
    std::vector<Picture> out;
    for (const Tile& t : kTiles) {
        const Rgba colour = hex(t.colour);
        const char* word = t.word;
        // 240 pixels square, sharp on the grid's large tiles and as a product's full-width picture.
        out.push_back({std::string("BuiltApp/b_grid_") + t.name + ".png", 120, 120,
                       [colour, word](const Sketch& s) { tile(s, colour, word); }, true});
    }
    return out;
}

}  // namespace pictures
