#pragma once

#include "Classes/StaticItemView/NineView.h"

// Nine-grid whose captions lie over the bottom of the pictures (module type code 4008).
class NineView3 : public NineView {
public:
    static std::shared_ptr<NineView3> create(ui::Rect frame, std::shared_ptr<NineViewInfo> info) {
        return make<NineView3>(frame, std::move(info), {100, true, false, false});
    }
    using NineView::NineView;
};
