#pragma once

#include <memory>

class SideDrawerController;

// A screen held by the side drawer: the drawer gives it a link to itself and tells it before and
// after it opens and closes.
class DrawerClient {
public:
    virtual ~DrawerClient() = default;

    std::shared_ptr<SideDrawerController> drawer() const { return drawer_.lock(); }
    void setDrawer(std::weak_ptr<SideDrawerController> drawer) { drawer_ = std::move(drawer); }

    virtual void drawerControllerWillOpen(SideDrawerController&) {}
    virtual void drawerControllerDidOpen(SideDrawerController&) {}
    virtual void drawerControllerWillClose(SideDrawerController&) {}
    virtual void drawerControllerDidClose(SideDrawerController&) {}

private:
    std::weak_ptr<SideDrawerController> drawer_;
};
