/*
 * Turns a module type code into a component, a component into a height rule, and that rule, with
 * an item's h, y and the body height, into a replacement height, each step feeding the next. A
 * code without a case passes through as None at every step, so the item keeps its own height. The
 * remaining functions build the settings dictionaries for galleries and animations and count page
 * dots. No state is held between calls, so they can come in any order.
 */
#include "Classes/StaticItemView/ComponentLoaderRules.h"

#include <cstdio>

#include "Classes/Config/ConfigValue.h"

using Component = ComponentLoaderRules::Component;
using FrameRule = ComponentLoaderRules::FrameRule;

// Matching is by exact code with no range test, so a new code needs its own case; 4005, for one,
// gives None. Several codes can share a component: 5002, 5010 and 5011 all give
// DynamicInfoListView.
Component ComponentLoaderRules::componentFor(int code) {
    switch (code) {
        case 7:
        case 4001:
            return Component::TableListView;
        case 4002:
            return Component::TableListView2;
        case 4003:
            return Component::TableListView3;
        case 9:
        case 4006:
            return Component::NineView;
        case 4007:
            return Component::NineView2;
        case 4008:
            return Component::NineView3;
        case 10:
        case 4011:
            return Component::PicGalleryView;
        case 4012:
            return Component::PicGalleryViewN2;
        case 4013:
            return Component::PicGalleryViewN3;
        case 11:
            return Component::PicAnimationView;
        case 12:
            return Component::View360;
        case 13:
            return Component::SPageView720;
        case 14:
            return Component::PicTextView;
        case 15:
            return Component::WebView;
        case 16:
            return Component::MapView;
        case 5001:
            return Component::DynamicCommitView;
        case 5002:
        case 5010:
        case 5011:
            return Component::DynamicInfoListView;
        case 5012:
            return Component::DynamicInfoWaterFlowView;
        case 5003:
            return Component::DynamicRSSView;
        case 5004:
        case 5013:
        case 5014:
            return Component::DynamicProductListView;
        case 5005:
            return Component::DynamicProductNineView;
        case 5006:
            return Component::MemberCenterView;
        case 5007:
            return Component::SearchBarView;
        case 5008:
            return Component::MapProView;
        default:
            return Component::None;
    }
}

FrameRule ComponentLoaderRules::frameRuleFor(Component c) {
    switch (c) {
        case Component::TableListView:
        case Component::TableListView2:
        case Component::TableListView3:
        case Component::NineView:
        case Component::NineView2:
        case Component::NineView3:
        case Component::PicTextView:
        case Component::WebView:
            return FrameRule::A;
        case Component::DynamicCommitView:
        case Component::DynamicInfoListView:
        case Component::DynamicInfoWaterFlowView:
        case Component::DynamicRSSView:
        case Component::DynamicProductListView:
        case Component::DynamicProductNineView:
        case Component::MemberCenterView:
        case Component::SearchBarView:
        case Component::MapProView:
            return FrameRule::B;
        case Component::SPageView720:
        case Component::PicGalleryView:
        case Component::PicGalleryViewN2:
        case Component::PicGalleryViewN3:
        case Component::PicAnimationView:
            return FrameRule::C;
        // View360, MapView and None end up here, so fixedHeight leaves their height alone. A
        // component added to the enum without a case above would end up here too.
        default:
            return FrameRule::None;
    }
}

// With body 400, y 450 and h "0", rest is -50: rule A returns -50 while B and C return 0. With y
// 100 and h "-5", C returns 300, but A and B return nothing because they test for exactly 0.
std::optional<double> ComponentLoaderRules::fixedHeight(FrameRule rule, const std::string& h, double y,
                                                        double body) {
    double height = ns::textDoubleValue(h);
    double rest = body - y;
    switch (rule) {
        case FrameRule::A:
            if (height == 0) return rest;
            break;
        case FrameRule::B:
            if (height == 0) return rest < 0 ? 0 : rest;
            break;
        case FrameRule::C:
            if (height <= 0) return rest < 0 ? 0 : rest;
            break;
        case FrameRule::None:
            break;
    }
    // Reached when h did not meet its rule's test. The empty result means "keep h" and must not be
    // confused with a returned 0, which is a real height.
    return std::nullopt;
}

// Gives six decimals, so 123.5 becomes "123.500000". snprintf is bounded by the buffer size, so
// the text of a huge value is cut short instead of running past the 64 bytes.
std::string ComponentLoaderRules::formatF(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

ns::Value ComponentLoaderRules::gallerySettings(const PicGalleryItemInfo& info, const ns::Value& item) {
    ns::Dictionary settings;
    settings.set("autoPlayFlag", info.autoPlayFlag);
    settings.set("style_showNum", ConfigValue::text(item, "style_showNum"));
    // The product is the time for the whole gallery: "2000" with 4 pictures gives "8000.000000".
    // The per-picture time is narrowed to float first, so a long decimal loses digits before the
    // multiplication.
    settings.set("playDuration", formatF(static_cast<float>(ns::textDoubleValue(info.playDuration)) *
                                         static_cast<double>(info.item.size())));
    return settings;
}

ns::Value ComponentLoaderRules::animationSettings(const PicAnimationItemInfo& info) {
    ns::Dictionary settings;
    // The flag is normalised, so a text such as "yes" becomes "0"; gallerySettings passes its flag
    // on unchanged.
    settings.set("autoPlayFlag", info.autoPlayFlag == "1" ? "1" : "0");
    settings.set("playTimes", info.playTimes);
    settings.set("playDuration", info.playDuration);
    return settings;
}

long ComponentLoaderRules::pageCount(Component gallery, size_t pictures) {
    long n = static_cast<long>(pictures);
    // The remainder gives an odd last picture its own dot: 5 pictures make 2 + 1 = 3 dots, 4 make
    // 2.
    return gallery == Component::PicGalleryViewN2 ? n / 2 + n % 2 : n;
}
