#pragma once

#include "Classes/StaticItemView/NineView.h"

// Nine-grid whose pictures keep their own size on cells coloured per entry (module type code 4007).
class NineView2 : public NineView {
public:
    static std::shared_ptr<NineView2> create(ui::Rect frame, std::shared_ptr<NineViewInfo> info) {
        return make<NineView2>(frame, std::move(info), {800, false, true, true});
    }
    using NineView::NineView;
};
