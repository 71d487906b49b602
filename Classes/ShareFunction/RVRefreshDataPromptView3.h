#pragma once

#include <memory>

#include "Classes/ShareFunction/RefreshPromptViewBase.h"

// The pull-to-refresh header of the news, product and shop lists: grey texts and a small logo
// that turns upright while releasing would reload.
class RVRefreshDataPromptView3 : public RefreshPromptViewBase {
public:
    // initWithTableView:delegate:
    static std::shared_ptr<RVRefreshDataPromptView3> create(
        const std::shared_ptr<ui::ScrollView>& table,
        std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate);
    RVRefreshDataPromptView3();

    // The logo's turn: 3.1415 radians (not quite a half turn) about an axis, seen flat.
    static ui::AffineTransform turn(double angle, double x, double y, double z);
    static constexpr double kTurn = 3.1415;

protected:
    void showState(int state) override;
    bool clipsAt(double offsetY) const override { return offsetY > 0; }
};
