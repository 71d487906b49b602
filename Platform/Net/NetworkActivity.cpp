#include "Platform/Net/NetworkActivity.h"

#include <mutex>

namespace net {

namespace {
// Recursive so that an observer may read isVisible(); observers are called under it so that they
// see the changes in order.
std::recursive_mutex mutex;
int running = 0;
std::function<void(bool)> observer;

void change(int delta) {
    std::lock_guard lock(mutex);
    bool before = running > 0;
    running += delta;
    bool visible = running > 0;
    if (visible != before && observer) observer(visible);
}
}  // namespace

void NetworkActivity::setObserver(std::function<void(bool)> fn) {
    std::lock_guard lock(mutex);
    observer = std::move(fn);
}

bool NetworkActivity::isVisible() {
    std::lock_guard lock(mutex);
    return running > 0;
}

NetworkActivity::Scope::Scope() {
    change(+1);
}
NetworkActivity::Scope::~Scope() {
    change(-1);
}

}  // namespace net
