#pragma once

#include <string>

// The count of the member's forum messages that arrived since he last read them: the moment is kept
// per member under "Tieba_LastReadTime" + his id as {lastReadTime: "yyyy-MM-dd HH:mm:ss"}, and every
// count goes to the badges as the notification Tieba_NewMessage (its object the count as text).
namespace ForumNewMessages {

inline constexpr const char* kNotification = "Tieba_NewMessage";
inline constexpr const char* kLastReadTimeKey = "Tieba_LastReadTime";

// Whether a posted count shows on a badge: a number of at least 1. "0", an empty text or one that
// is no count means no new messages.
bool hasNew(const std::string& count);
// For a signed-in member: the first time only keeps the moment from which messages count; later
// the service is asked in the background and a count it gives is posted on the main thread.
void check();
// The member has seen his messages up to that moment: every badge shows none, and later counts
// start there.
void markRead(const std::string& lastReadTime);

}  // namespace ForumNewMessages
