#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace ui {

// The general pasteboard: the text last copied, kept in the stand-in for tests to read.
class Pasteboard {
public:
    static Pasteboard& general();

    std::optional<std::string> string() const;
    void setString(std::string text);
    // Empties it (a fresh application).
    void clear();

private:
    mutable std::mutex mutex_;
    std::optional<std::string> string_;
};

}  // namespace ui
