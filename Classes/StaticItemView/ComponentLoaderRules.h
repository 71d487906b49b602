#pragma once

#include <optional>
#include <string>

#include "Classes/Config/PicAnimationItemInfo.h"
#include "Classes/Config/PicGalleryItemInfo.h"
#include "Platform/Foundation/Value.h"

// The pure decisions of the page's component loaders: which component a module type code
// draws, how an item's height is fixed, and the settings handed to the galleries.
class ComponentLoaderRules {
public:
    // A: h that reads exactly 0 becomes body - y (may be negative). B: the same, not below 0.
    // C: h of 0 or less becomes body - y, not below 0. None: h stands.
    enum class FrameRule { A, B, C, None };

    enum class Component {
        None,
        TableListView,
        TableListView2,
        TableListView3,
        NineView,
        NineView2,
        NineView3,
        View360,
        SPageView720,
        PicTextView,
        WebView,
        MapView,
        DynamicCommitView,
        DynamicInfoListView,
        DynamicInfoWaterFlowView,
        DynamicRSSView,
        DynamicProductListView,
        DynamicProductNineView,
        MemberCenterView,
        SearchBarView,
        MapProView,
        PicGalleryView,
        PicGalleryViewN2,
        PicGalleryViewN3,
        PicAnimationView,
    };

    // The components of the component, module, gallery and animation loaders (other codes: None).
    static Component componentFor(int moduleType);
    static FrameRule frameRuleFor(Component component);
    // The height after the rule, from the record's h text; nothing when the rule keeps it.
    static std::optional<double> fixedHeight(FrameRule rule, const std::string& h, double y,
                                             double bodyHeight);
    // "%f" text, as the loaders write heights back into the records.
    static std::string formatF(double value);

    // {autoPlayFlag, style_showNum: the item's own value with "%@", playDuration: the record's
    // per-picture time times the picture count with "%f"}.
    static ns::Value gallerySettings(const PicGalleryItemInfo& info, const ns::Value& item);
    // {autoPlayFlag: "1" only for "1", else "0"; playTimes and playDuration as read}.
    static ns::Value animationSettings(const PicAnimationItemInfo& info);
    // Dots of a gallery's page control: one per picture, one per two for the captioned gallery.
    static long pageCount(Component gallery, size_t pictures);
};
