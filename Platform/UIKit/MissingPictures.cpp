/*
 * Keeps one process-wide set of picture names behind a mutex that each operation holds while it
 * works, so a name noted twice is stored once and readers get their own copy.
 */
#include "Platform/UIKit/MissingPictures.h"

#include <mutex>

namespace ui {

namespace {

struct Shared {
    std::mutex lock;
    std::set<std::string> names;
};

// Built on the first call, so a name can be noted even while other globals are still being
// constructed.
Shared& shared() {
    static Shared missing;
    return missing;
}

}  // namespace

void MissingPictures::note(const std::string& name) {
    std::lock_guard<std::mutex> hold(shared().lock);
    shared().names.insert(name);
}

std::set<std::string> MissingPictures::names() {
    std::lock_guard<std::mutex> hold(shared().lock);
    return shared().names;
}

void MissingPictures::clear() {
    std::lock_guard<std::mutex> hold(shared().lock);
    shared().names.clear();
}

}  // namespace ui
