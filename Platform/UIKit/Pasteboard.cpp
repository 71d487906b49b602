/*
 * Keeps one process-wide text behind a mutex; readers get a copy, and nullopt (nothing set, or
 * cleared) differs from an empty string.
 */
#include "Platform/UIKit/Pasteboard.h"

namespace ui {

Pasteboard& Pasteboard::general() {
    static Pasteboard board;
    return board;
}

std::optional<std::string> Pasteboard::string() const {
    std::lock_guard lock(mutex_);
    return string_;
}

void Pasteboard::setString(std::string text) {
    std::lock_guard lock(mutex_);
    string_ = std::move(text);
}

void Pasteboard::clear() {
    std::lock_guard lock(mutex_);
    string_.reset();
}

}  // namespace ui
