#pragma once

// The screen behind a refresh prompt view.
class RVRefreshDataPromptView3Delegate {
public:
    virtual ~RVRefreshDataPromptView3Delegate() = default;
    // Reload the list from its first page (optional).
    virtual void refreshData() {}
};

// The older refresh view calls its screen the same way.
using RVRefreshDataPromptView2Delegate = RVRefreshDataPromptView3Delegate;
