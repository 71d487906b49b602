/*
 * Finds bar codes in a bitmap with zbar. setSymbology records settings that zbar accepts, and scan
 * replays them on a new scanner for each picture, so nothing but settings_ carries over between
 * scans. The picture is converted to an 8-bit grey buffer before zbar reads it.
 */
#include "Platform/Camera/CodeScanner.h"

#include <zbar.h>

#include <cstring>
#include <memory>

namespace camera {

using namespace zbar;

CodeScanner::CodeScanner() {
    // Every symbology on, as zbar's reader starts.
    settings_.push_back({{0, ZBAR_CFG_ENABLE}, 1});
}

bool CodeScanner::setSymbology(int symbolType, int config, int value) {
    // A throwaway scanner tests the setting, so a refused one never reaches settings_.
    std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> probe(zbar_image_scanner_create(),
                                                                                 zbar_image_scanner_destroy);
    if (zbar_image_scanner_set_config(probe.get(), zbar_symbol_type_t(symbolType), zbar_config_t(config),
                                      value) != 0)
        return false;
    settings_.push_back({{symbolType, config}, value});
    return true;
}

std::vector<CodeSymbol> CodeScanner::scan(const render::Bitmap& picture) const {
    const int w = picture.width(), h = picture.height();
    // Grey levels; transparent pixels count as white paper.
    auto* grey = static_cast<unsigned char*>(std::malloc(size_t(w) * h));
    if (!grey) return {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto p = picture.pixel(x, y);
            // The weights add up to 1000, so the level stays within 0 to 255; pure red gives 76.
            const int level = (p.red * 299 + p.green * 587 + p.blue * 114) / 1000;
            // Blends with white by alpha: black at alpha 128 becomes 255 * 127 / 255 = 127.
            grey[size_t(y) * w + x] = uint8_t((level * p.alpha + 255 * (255 - p.alpha)) / 255);
        }

    std::unique_ptr<zbar_image_scanner_t, void (*)(zbar_image_scanner_t*)> scanner(
        zbar_image_scanner_create(), zbar_image_scanner_destroy);
    for (const auto& [key, value] : settings_)
        zbar_image_scanner_set_config(scanner.get(), zbar_symbol_type_t(key.first), zbar_config_t(key.second),
                                      value);
    std::unique_ptr<zbar_image_t, void (*)(zbar_image_t*)> image(zbar_image_create(), zbar_image_destroy);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(w), unsigned(h));
    // From here the image owns the buffer and frees it when destroyed, so scan must not free it.
    zbar_image_set_data(image.get(), grey, size_t(w) * h, zbar_image_free_data);

    std::vector<CodeSymbol> found;
    // Zero means no code and a negative value an error; both give an empty list.
    if (zbar_scan_image(scanner.get(), image.get()) <= 0) return found;
    // Symbols belong to the image, so their data is copied before it is destroyed. The explicit
    // length keeps zero bytes inside the data.
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image.get()); s; s = zbar_symbol_next(s))
        found.push_back({int(zbar_symbol_get_type(s)),
                         std::string(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s))});
    return found;
}

}  // namespace camera
