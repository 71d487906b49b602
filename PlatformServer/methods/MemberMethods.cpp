/*
 * Handles login, picture codes, registration and password recovery for members, who are kept per
 * app. Each handler first checks that the request's appId names an existing app; those that need a
 * member then look him up by that app and a phone number. A refusal is returned as JSON with a
 * retFlag and a message, not thrown. The picture code that getCode hands out is checked by
 * registerNew and forgotten once the member row is written, so getCode has to come first.
 */
#include <algorithm>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/methods/MemberAccounts.h"

namespace platform_server {

namespace {

using namespace member_accounts;

nlohmann::json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// Characters as the client counts them (UTF-8 sequences).
size_t characters(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a sequence counts
    // once, by its lead byte: "昵称" is six bytes with two lead bytes and gives 2.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// member.ws login: the member of the app by phone number and password. nickNameRight asks the
// client to have a member without a nickname choose one.
nlohmann::json login(const nlohmann::json& request, MethodContext& context) {
    // The test for an empty optional has to come first, because *appId may be read only when it
    // holds a value.
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone"), password = textMember(request, "password");
    if (phone.empty() || password.empty()) return refused("手机号码或密码为空");
    auto member = memberByPhone(context, *appId, phone);
    // The same text as for a wrong password below, so this message alone does not tell whether the
    // number is registered.
    if (!member) return refused("手机号码或密码错误");
    const std::string account = memberAccount(*member);
    // Checked before the password, so during a wait even the right password is refused and no
    // attempt is counted.
    if (signInWaits(context, account)) return refused(kSignInWaitMessage);
    const bool matches = passwordMatches(password, (*member)["passwordHash"].get<std::string>());
    // Both outcomes are reported, so this call must stay ahead of the return for a wrong password.
    countSignIn(context, account, matches);
    if (!matches) return refused("手机号码或密码错误");
    // Tested after the password, so that the message about a disabled account reaches just those
    // who know its password.
    if ((*member)["status"].get<long long>() != 0) return refused("该账号已停用");
    nlohmann::json reply = memberFields(context, *member);
    reply["retFlag"] = true;
    reply["retMsg"] = "登录成功";
    reply["nickNameRight"] = (*member)["userName"].get<std::string>().empty();
    return reply;
}

// member.ws getCode: a new picture code for the device.
nlohmann::json getCode(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    return {{"retFlag", true}, {"codePngUrl", newPictureCode(context, *appId)}};
}

// member.ws registerNew: retFlag 1 registered (with the member fields), 2 the phone number is
// taken, 0 a wrong picture code, 3 any other refusal.
nlohmann::json registerNew(const nlohmann::json& request, MethodContext& context) {
    // retFlag is a number in this reply and a boolean in the others, so refused() cannot be used
    // here.
    auto fail = [](int flag, const std::string& message) {
        return nlohmann::json{{"retFlag", flag}, {"retMsg", message}};
    };
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return fail(3, "应用不存在");
    const std::string phone = textMember(request, "phone"), password = textMember(request, "password"),
                      email = textMember(request, "email"), nickName = textMember(request, "nickName"),
                      sex = textMember(request, "sex");
    // Checked before the phone lookup, so that "number taken" is answered only to a request with a
    // right code. The refusals further down return before forgetPictureCode is called.
    if (!pictureCodeMatches(context, *appId, textMember(request, "code"))) return fail(0, "验证码错误");
    if (!isPhoneNumber(phone)) return fail(3, "手机号码格式不对");
    if (memberByPhone(context, *appId, phone)) return fail(2, "该手机号码已注册，请换一个");
    if (nickName.empty() || characters(nickName) > 10) return fail(3, "昵称须为1到10个字");
    if (!acceptablePassword(password)) return fail(3, "密码须为6-14位数字或字母");
    if (!isEmailAddress(email)) return fail(3, "邮箱格式不对");
    if (sex != "0" && sex != "1") return fail(3, "性别不对");

    context.database.run(
        "INSERT INTO members (appId, userName, status, phone, passwordHash, email, sex, phoneState) "
        "VALUES (?, ?, 0, ?, ?, ?, ?, 2)",
        {*appId, nickName, phone, hashPassword(password), email, sex});
    forgetPictureCode(context, *appId);
    // Reads the new row back, so that the reply is built from the member as stored. The
    // dereference relies on the insert above having added that row.
    nlohmann::json reply = memberFields(context, *memberByPhone(context, *appId, phone));
    reply["retFlag"] = 1;
    reply["retMsg"] = "注册成功";
    return reply;
}

// member.ws findPassword: a recovery mail to the address the member registered with (kept in
// recovery_mails, not sent).
nlohmann::json findPassword(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone"), email = textMember(request, "email");
    auto member = memberByPhone(context, *appId, phone);
    // An unknown phone number and a different address get one message. The addresses are compared
    // exactly, so a difference in letter case is refused too.
    if (!member || (*member)["email"].get<std::string>() != email) return refused("手机号码与邮箱不匹配");
    // The database makes the token itself: 16 random bytes written as 32 lowercase hex digits.
    context.database.run(
        "INSERT INTO recovery_mails (appId, memberId, email, token, sentAt) VALUES (?, ?, ?, "
        "lower(hex(randomblob(16))), ?)",
        {*appId, (*member)["id"], email, context.now()});
    return {{"retFlag", true}, {"retMsg", "邮件已发送，请查收！"}};
}

}  // namespace

void registerMemberMethods(MethodRegistry& registry) {
    registry.registerMethod("member.ws", "login", login);
    registry.registerMethod("member.ws", "getCode", getCode);
    registry.registerMethod("member.ws", "registerNew", registerNew);
    registry.registerMethod("member.ws", "findPassword", findPassword);
}

}  // namespace platform_server
