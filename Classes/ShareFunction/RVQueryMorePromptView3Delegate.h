#pragma once

#include "Classes/ShareFunction/RVRefreshDataPromptView3Delegate.h"

// The screen behind a load-more prompt view.
class RVQueryMorePromptView3Delegate : public RVRefreshDataPromptView3Delegate {
public:
    // Load the next page, or deactivate the load-more view when none is left.
    virtual void loadingForMoreData() = 0;
};
