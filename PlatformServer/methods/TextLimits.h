#pragma once

#include <cstddef>
#include <string>

// The longest texts the platform keeps, in characters (UTF-8 sequences). A longer text is refused,
// so that no one member's text can swell every page that shows it.
namespace platform_server::text_limits {

constexpr size_t kComment = 1000;  // news comments and replies, forum topics, floors and replies
constexpr size_t kTitle = 100;     // forum topic and report titles
constexpr size_t kNote = 200;      // cart notes, order messages, cancel reasons
constexpr size_t kName = 20;       // names of people: delivery contacts, the name replied to
constexpr size_t kNickName = 10;   // a member's nickname
constexpr size_t kAddress = 200;   // a street address

size_t characters(const std::string& text);
inline bool within(const std::string& text, size_t most) {
    return text.size() <= most || characters(text) <= most;
}

}  // namespace platform_server::text_limits
