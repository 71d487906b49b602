/*
 * Measures text for the news screens and turns the height into text with six decimals: 33.5
 * becomes "33.500000", while 20 or less becomes "20".
 */
#include "Classes/News/NewsLook.h"

#include <cstdio>

#include "Classes/ShareFunction/PublicMethod.h"

namespace NewsLook {

double textHeight(const std::string& text) {
    return PublicMethod::getContentSize(230, text, ui::Font::systemFont(14)).height;
}

std::string textHeightText(const std::string& text) {
    const double height = textHeight(text);
    if (height <= 20) return "20";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", height);
    return buffer;
}

}  // namespace NewsLook
