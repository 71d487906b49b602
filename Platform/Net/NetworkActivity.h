#pragma once

#include <functional>

namespace net {

// The status bar's network activity indicator as the web-service client drives it: visible while
// at least one request runs. The UI side installs an observer that shows or hides the indicator.
class NetworkActivity {
public:
    // Called with the new visibility whenever it changes, on the thread that changed it.
    static void setObserver(std::function<void(bool visible)> observer);
    static bool isVisible();

    // Marks one running request for its lifetime.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

}  // namespace net
