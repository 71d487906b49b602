/*
 * Records which device tokens a user has, whether push messages are wanted on each, and which
 * messages were opened. saveToken and updatePushRecordStatus both take their input through
 * userToken and write the push_tokens row of that user and token, in either order. updateMsgStatus
 * stands apart and touches push_messages only.
 */
#include <regex>
#include <string>

#include "PlatformServer/MethodRegistry.h"

namespace platform_server {

namespace {

// retFlag is a boolean in these methods, unlike the 0 and 1 of the shop's replies.
nlohmann::json failure(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// A device token as the client sends it: 32 bytes in eight groups of eight lower-case hexadecimal
// digits separated by one blank.
bool isTokenText(const nlohmann::json& token) {
    // Static, so the pattern is compiled once, at the first call. regex_match needs the whole text
    // to fit: 64 digits and 7 blanks, 71 characters.
    static const std::regex pattern("[0-9a-f]{8}( [0-9a-f]{8}){7}");
    return token.is_string() && std::regex_match(token.get<std::string>(), pattern);
}

struct UserToken {
    long long userId;
    std::string token;
};

std::optional<UserToken> userToken(const nlohmann::json& request) {
    auto userId = integerMember(request, "userId");
    const nlohmann::json* token = requestMember(request, "token");
    // The pointer is tested before isTokenText dereferences it, and isTokenText has made sure of a
    // string before get reads one.
    if (!userId || *userId <= 0 || !token || !isTokenText(*token)) return std::nullopt;
    return UserToken{*userId, token->get<std::string>()};
}

nlohmann::json saveToken(const nlohmann::json& request, MethodContext& context) {
    auto user = userToken(request);
    if (!user) return failure("用户或设备令牌无效");
    // A pair already stored is left untouched, so a status chosen earlier outlives a repeated
    // saveToken, and the client gets the same success.
    context.database.run("INSERT OR IGNORE INTO push_tokens (userId, token) VALUES (?, ?)",
                         {user->userId, user->token});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

// status 1: the user wants push messages on this device; 0: he does not.
nlohmann::json updatePushRecordStatus(const nlohmann::json& request, MethodContext& context) {
    auto user = userToken(request);
    auto status = integerMember(request, "status");
    if (!user || !status || (*status != 0 && *status != 1)) return failure("参数无效");
    // Works without an earlier saveToken: the row is inserted with the status, or only its status
    // is changed.
    context.database.run(
        "INSERT INTO push_tokens (userId, token, status) VALUES (?, ?, ?) "
        "ON CONFLICT (userId, token) DO UPDATE SET status = excluded.status",
        {user->userId, user->token, *status});
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

nlohmann::json updateMsgStatus(const nlohmann::json& request, MethodContext& context) {
    auto msgId = integerMember(request, "msgId");
    if (!msgId) return failure("消息编号无效");
    // SQLite counts the rows matched, even if opened was 1 before, so opening a message twice
    // succeeds and 0 means there is no such id.
    if (context.database.run("UPDATE push_messages SET opened = 1 WHERE id = ?", {*msgId}) == 0)
        return failure("消息不存在");
    return {{"retFlag", true}, {"retMsg", "成功"}};
}

}  // namespace

void registerPushMethods(MethodRegistry& registry) {
    registry.registerMethod("push.ws", "saveToken", saveToken);
    registry.registerMethod("push.ws", "updatePushRecordStatus", updatePushRecordStatus);
    registry.registerMethod("push.ws", "updateMsgStatus", updateMsgStatus);
}

}  // namespace platform_server
