#include "Classes/Forum/ForumNewMessages.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"

namespace ForumNewMessages {

namespace {

void storeLastReadTime(const std::string& userId, const std::string& time) {
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(ns::Dictionary{{"lastReadTime", time}}, kLastReadTimeKey + userId);
    defaults.synchronize();
}

}  // namespace

bool hasNew(const std::string& count) {
    return ns::Value(count).intValue() >= 1;
}

void check() {
    const std::string userId = AppState::shared().userId;
    if (userId.empty()) return;
    const ns::Value stored = ns::UserDefaults::standardUserDefaults().objectForKey(kLastReadTimeKey + userId);
    if (!stored.isDictionary()) {
        storeLastReadTime(userId, ForumLook::localTimeNow());
        return;
    }
    const std::string since = stored["lastReadTime"].description();
    ns::RunLoop::main().detach([userId, since] {
        auto reply = TiebaService::getNewMessageCount(userId, since);
        if (!TiebaService::succeeded(reply)) return;
        const std::string count = TiebaReader::text(*reply, "count");
        ns::RunLoop::main().postAndWait([count] {
            ns::NotificationCenter::defaultCenter().post(kNotification, nullptr, ns::Value(count));
        });
    });
}

void markRead(const std::string& lastReadTime) {
    ns::NotificationCenter::defaultCenter().post(kNotification, nullptr, ns::Value("0"));
    const std::string userId = AppState::shared().userId;
    if (!userId.empty()) storeLastReadTime(userId, lastReadTime);
}

}  // namespace ForumNewMessages
