/*
 * Finds the main colours of an image by counting similar colours in a scaled copy.
 * mainColoursInImage lets each sampled pixel vote for a set of neighbouring keys made by
 * forEachKey, sorts the keys by votes and keeps those not too close to one already kept. The
 * detail level sets the sample size, the spread of the votes and that closeness through
 * parameters.
 */
#include "Classes/Shell/GetMostColor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "Platform/UIKit/Image.h"

namespace {

struct Key {
    int red, green, blue;
};

uint64_t pack(const Key& k) {
    // With 20 bits a channel the packed keys stay distinct: values are never negative, and they
    // exceed 255 by no more than the flexibility.
    return (static_cast<uint64_t>(k.red) << 40) | (static_cast<uint64_t>(k.green) << 20) |
           static_cast<uint64_t>(k.blue);
}

// The keys of one pixel: channel values v - f ... v + f (negative ones raised to 0), red index,
// green index, blue index with blue changing fastest, stopping after 3 x (2f + 1) x (2f + 1) keys.
template <class Visit>
void forEachKey(int red, int green, int blue, int f, Visit visit) {
    int span = 2 * f + 1;
    auto value = [f](int v, int k) { return std::max(v - f + k, 0); };
    // With f = 2, span is 5 and the limit is 75 of 125 keys, so the red index stops at 2 and red
    // runs from v - 2 to v. Raising to 0 can repeat a key: with f = 1 a value of 0 gives 0, 0, 1,
    // and repeats are visited again.
    int limit = 3 * span * span, made = 0;
    for (int i = 0; i < span && made < limit; ++i)
        for (int j = 0; j < span && made < limit; ++j)
            for (int k = 0; k < span && made < limit; ++k, ++made)
                visit(Key{value(red, i), value(green, j), value(blue, k)});
}

bool within(const Key& a, const Key& kept, int r) {
    return kept.red - r <= a.red && a.red <= kept.red + r && kept.green - r <= a.green &&
           a.green <= kept.green + r && kept.blue - r <= a.blue && a.blue <= kept.blue + r;
}

}  // namespace

GetMostColor::Parameters GetMostColor::parameters(int detail) {
    switch (detail) {
        case 0:
            return {4, 1, 100};
        case 2:
            return {100, 10, 20};
        default:
            return {10, 2, 60};
    }
}

std::vector<std::string> GetMostColor::pixelKeys(int red, int green, int blue, int flexibility) {
    std::vector<std::string> keys;
    forEachKey(red, green, blue, flexibility, [&](const Key& k) {
        char text[48];
        std::snprintf(text, sizeof text, "%i,%i,%i", k.red, k.green, k.blue);
        keys.emplace_back(text);
    });
    return keys;
}

GetMostColor::Result GetMostColor::mainColoursInImage(const ui::Image& image, int detail) {
    Parameters p = parameters(detail);
    Result result;
    auto sample = image.scaledToSize({static_cast<double>(p.sampleSize), static_cast<double>(p.sampleSize)});
    if (!sample) return result;

    // Counts in order of first appearance, so that equal counts keep a stable order.
    std::unordered_map<uint64_t, size_t> index;
    std::vector<std::pair<Key, long>> counts;
    for (int x = 0; x < sample->pixelWidth(); ++x) {
        for (int y = 0; y < sample->pixelHeight(); ++y) {
            // Premultiplied bytes, as a premultiplied RGBA bitmap context holds them.
            uint32_t word = sample->pixelAt(x, y);
            // The alpha byte is left out, so a translucent pixel votes as its darkened,
            // premultiplied colour.
            int red = static_cast<int>((word >> 16) & 0xFF);
            int green = static_cast<int>((word >> 8) & 0xFF);
            int blue = static_cast<int>(word & 0xFF);
            forEachKey(red, green, blue, p.flexibility, [&](const Key& k) {
                auto [it, inserted] = index.try_emplace(pack(k), counts.size());
                if (inserted) counts.push_back({k, 0});
                ++counts[it->second].second;
            });
        }
    }
    // The slots held in index no longer match counts after this sort, so all counting must be done
    // before it.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    // The most frequent key is always kept, as kept is still empty. A dropped key hides no others:
    // with a range of 60 and keys differing only in red, 200, 150 and 100 in that order, 150 is
    // dropped but 100 is kept.
    std::vector<Key> kept;
    for (const auto& entry : counts) {
        const Key& key = entry.first;
        bool near =
            std::any_of(kept.begin(), kept.end(), [&](const Key& k) { return within(key, k, p.range); });
        if (!near) kept.push_back(key);
    }
    for (const Key& k : kept) {
        result.colours.push_back(ui::Color::rgba(static_cast<float>(k.red) / 255.0f,
                                                 static_cast<float>(k.green) / 255.0f,
                                                 static_cast<float>(k.blue) / 255.0f, 1));
    }
    return result;
}
