/*
 * Runs member accounts that are tied to a phone number: sending codes by purpose, signing in,
 * registering, resetting a password and confirming a phone. sendSMS leaves a code in sms_codes,
 * and smsRegist, resetPassword and confirmOldPhone each need one through consumeSmsCode before
 * they change the members table. The rows of sms_codes also serve as the history from which the
 * waiting time, the hourly limit and the need for a picture code are worked out. phoneState 2
 * marks a confirmed phone, which smsLogin requires for a full sign-in.
 */
#include <openssl/evp.h>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/methods/MemberAccounts.h"
#include "PlatformServer/methods/TextLimits.h"

namespace platform_server {

namespace {

using namespace member_accounts;

constexpr double kCodeLifetime = 300;   // an SMS code is good for five minutes
constexpr int kWaitMinutes = 1;         // before another code goes to the same phone
constexpr double kPictureWindow = 600;  // a second code within ten minutes needs a picture code
constexpr int kCodesPerHour = 5;        // to one phone
// The values of phoneCheckType. Registering needs a phone no member has yet; the other two need
// one that a member has.
constexpr int kCheckRegister = 0, kCheckReset = 1, kCheckVerify = 2;

nlohmann::json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

// Characters from..to (counted from 1) of the text, as far as it has them.
std::string window(const std::string& text, size_t from, size_t to) {
    // substr throws when its start lies beyond the end, hence the early return. Of "123456", 5 to
    // 8 gives "56"; of "1234" it gives nothing. from must be at least 1, as 1 is subtracted from
    // it.
    if (text.size() < from) return {};
    return text.substr(from - 1, std::min(to, text.size()) - from + 1);
}

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest sets length to 16 for MD5, so the text has 32 digits, the high half of each byte
    // first.
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

// The signature the client computes over the phone number, the app id and the shared constant.
std::string expectedSignature(MethodContext& context, const std::string& phone, long long appId) {
    auto rows = context.database.query("SELECT signatureKey FROM sms_settings LIMIT 1");
    const std::string key = rows.empty() ? std::string() : rows[0]["signatureKey"].get<std::string>();
    const std::string app = std::to_string(appId);
    // The order of the pieces must match the client's exactly. For phone 12345678901 and app
    // 123456 they are "1234", "56", "5678", "1234", the key and "901"; an app id of up to four
    // digits leaves the second piece empty.
    return md5Hex(window(phone, 1, 4) + window(app, 5, 8) + window(phone, 5, 8) + window(app, 1, 4) + key +
                  window(phone, 9, 11));
}

bool needsPictureCode(MethodContext& context, long long appId, const std::string& phone) {
    // picEnabled 2 asks for a picture code at every sending. With other values it is asked for
    // only when this phone got a code in this app within the last ten minutes.
    auto app = context.database.query("SELECT picEnabled FROM apps WHERE appId = ?", {appId});
    if (!app.empty() && app[0]["picEnabled"].get<long long>() == 2) return true;
    return !context.database
                .query("SELECT 1 FROM sms_codes WHERE appId = ? AND phone = ? AND sentAt > ?",
                       {appId, phone, context.now() - kPictureWindow})
                .empty();
}

// The common reply of every path that ends signed in: smsLogin, smsRegist and confirmOldPhone. The
// flag and message are set after memberFields, so they win over fields of the same name.
nlohmann::json signedIn(MethodContext& context, const nlohmann::json& member, const std::string& message) {
    nlohmann::json reply = memberFields(context, member);
    reply["retFlag"] = true;
    reply["retMsg"] = message;
    return reply;
}

// sms.ws checkPhoneState: whether a code may go to the phone for that purpose, and whether the
// client must first ask for a picture code.
nlohmann::json checkPhoneState(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone");
    if (!isPhoneNumber(phone)) return refused("手机号码不正确");
    auto type = integerMember(request, "phoneCheckType");
    // type is an optional: a missing one differs from all three constants and is refused here too.
    if (type != kCheckRegister && type != kCheckReset && type != kCheckVerify) return refused("请求类型不对");
    auto member = memberByPhone(context, *appId, phone);
    if (type == kCheckRegister && member) return refused("该手机号码已注册");
    if ((type == kCheckReset || type == kCheckVerify) && !member) return refused("该手机号码尚未注册");
    // The dereference relies on the line before, which has already turned away a verify request
    // without a member.
    if (type == kCheckVerify && (*member)["phoneState"].get<long long>() == 2)
        return refused("该手机号码已验证");
    // Uses the same test as sendSMS, so the client learns beforehand whether sendSMS will want an
    // imageCode.
    return {{"retFlag", true}, {"retMsg", ""}, {"needImageCode", needsPictureCode(context, *appId, phone)}};
}

// sms.ws sendSMS: a new code for the phone, kept in sms_codes; waitTime in minutes.
nlohmann::json sendSMS(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone");
    if (!isPhoneNumber(phone)) return refused("手机号码不正确");
    if (textMember(request, "verifyCode") != expectedSignature(context, phone, *appId))
        return refused("请求签名不对");
    if (needsPictureCode(context, *appId, phone)) {
        if (!pictureCodeMatches(context, *appId, textMember(request, "imageCode")))
            return refused("图形验证码错误");
    }
    // The comparison is strict: a code sent at second 100 still blocks at 159 and no longer at
    // 160.
    if (!context.database
             .query("SELECT 1 FROM sms_codes WHERE appId = ? AND phone = ? AND sentAt > ?",
                    {*appId, phone, context.now() - 60.0 * kWaitMinutes})
             .empty())
        return refused("发送太频繁，请稍后再试");
    const auto sentLastHour = context.database.query(
        "SELECT COUNT(*) AS n FROM sms_codes WHERE appId = ? AND phone = ? AND sentAt > ?",
        {*appId, phone, context.now() - 3600});
    // With five codes in the last 3600 seconds the sixth is refused. The window slides, so sending
    // is possible again as soon as the oldest of them is an hour old.
    if (sentLastHour[0]["n"].get<long long>() >= kCodesPerHour)
        return refused("发送次数过多，请一小时后再试");
    // Stands after the last refusal, so a sending turned down for its frequency does not get as
    // far as dropping the picture code.
    forgetPictureCode(context, *appId);
    // Read once for both columns, so that expiresAt lies exactly kCodeLifetime after sentAt.
    const double sent = context.now();
    // The remainder lies in 0 to 999999 and %06d pads it, so 4271 is stored as "004271"; the code
    // is text and its leading zeros count.
    context.database.run(
        "INSERT INTO sms_codes (appId, phone, code, sentAt, expiresAt) "
        "VALUES (?, ?, printf('%06d', abs(random()) % 1000000), ?, ?)",
        {*appId, phone, sent, sent + kCodeLifetime});
    return {{"retFlag", true}, {"retMsg", "验证码已发送"}, {"waitTime", kWaitMinutes}};
}

// sms.ws getImageCode: a new picture code for the device.
nlohmann::json getImageCode(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    return {{"retFlag", true}, {"imageURL", newPictureCode(context, *appId)}};
}

// sms.ws smsLogin: phoneState 2 signs in; 1 asks the client to verify the phone first.
nlohmann::json smsLogin(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    auto member = memberByPhone(context, *appId, textMember(request, "phone"));
    if (!member) return refused("手机号码或密码错误");
    const std::string account = memberAccount(*member);
    // Asked before the password is looked at: while the account has to wait, even the right
    // password is refused and the attempt is not counted.
    if (signInWaits(context, account)) return refused(kSignInWaitMessage);
    const bool matches =
        passwordMatches(textMember(request, "password"), (*member)["passwordHash"].get<std::string>());
    // Told of successes as well as failures, and before any return that depends on the result, so
    // no checked password goes uncounted.
    countSignIn(context, account, matches);
    if (!matches) return refused("手机号码或密码错误");
    // Comes after the password test, so a disabled account is reported only to someone who gave
    // the right password.
    if ((*member)["status"].get<long long>() != 0) return refused("该账号已停用");
    // retFlag is true because the password was right, yet the member's fields are left out: the
    // client is to go on to confirmOldPhone, which signs the member in.
    if ((*member)["phoneState"].get<long long>() != 2) {
        return {{"retFlag", true},
                {"retMsg", "请先验证手机号码"},
                {"phoneState", 1},
                {"phone", (*member)["phone"]}};
    }
    return signedIn(context, *member, "登录成功");
}

// Creates a member from a phone, a nickname, a password and an SMS code. The code is asked for
// last, so a request refused for its other fields never reaches consumeSmsCode and the code stays
// usable for the next try.
nlohmann::json smsRegist(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone"), nickName = textMember(request, "nickName"),
                      password = textMember(request, "password");
    if (!isPhoneNumber(phone)) return refused("手机号码不正确");
    if (memberByPhone(context, *appId, phone)) return refused("该手机号码已注册");
    if (nickName.empty()) return refused("昵称不能为空");
    if (!text_limits::within(nickName, text_limits::kNickName)) return refused("昵称超长,请重输");
    if (!acceptablePassword(password)) return refused("密码须为6-14位数字或字母");
    if (!consumeSmsCode(context, *appId, phone, textMember(request, "smsCode")))
        return refused("短信验证码错误或已过期");
    // phoneState starts at 2 because the code just accepted has confirmed the phone; status 0 is
    // what smsLogin and buyerOf require.
    context.database.run(
        "INSERT INTO members (appId, userName, status, phone, passwordHash, phoneState) VALUES (?, ?, 0, ?, "
        "?, 2)",
        {*appId, nickName, phone, hashPassword(password)});
    // The member is read back to get the row with the id the database gave it; the dereference
    // counts on the insert above.
    return signedIn(context, *memberByPhone(context, *appId, phone), "注册成功");
}

// Sets a new password on the strength of an SMS code, without the old one. It does not sign the
// member in and leaves phoneState alone, so an unconfirmed phone still has to pass confirmOldPhone
// afterwards.
nlohmann::json resetPassword(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone"), password = textMember(request, "password");
    auto member = memberByPhone(context, *appId, phone);
    if (!member) return refused("该手机号码尚未注册");
    if (!acceptablePassword(password)) return refused("密码须为6-14位数字或字母");
    if (!consumeSmsCode(context, *appId, phone, textMember(request, "smsCode")))
        return refused("短信验证码错误或已过期");
    context.database.run("UPDATE members SET passwordHash = ? WHERE id = ?",
                         {hashPassword(password), (*member)["id"]});
    return {{"retFlag", true}, {"retMsg", "密码已重置"}};
}

// Confirms the phone of an existing member with an SMS code and signs the member in, which
// completes a smsLogin answered with phoneState 1. No password is asked for here.
nlohmann::json confirmOldPhone(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    if (!appId || !appExists(context, *appId)) return refused("应用不存在");
    const std::string phone = textMember(request, "phone");
    auto member = memberByPhone(context, *appId, phone);
    if (!member) return refused("该手机号码尚未注册");
    if (!consumeSmsCode(context, *appId, phone, textMember(request, "smsCode")))
        return refused("短信验证码错误或已过期");
    context.database.run("UPDATE members SET phoneState = 2 WHERE id = ?", {(*member)["id"]});
    // Read again because member still holds the row from before the update, with the old
    // phoneState.
    return signedIn(context, *memberByPhone(context, *appId, phone), "验证成功");
}

}  // namespace

void registerSmsAccountMethods(MethodRegistry& registry) {
    registry.registerMethod("sms.ws", "checkPhoneState", checkPhoneState);
    registry.registerMethod("sms.ws", "sendSMS", sendSMS);
    registry.registerMethod("sms.ws", "getImageCode", getImageCode);
    registry.registerMethod("sms.ws", "smsLogin", smsLogin);
    registry.registerMethod("sms.ws", "smsRegist", smsRegist);
    registry.registerMethod("sms.ws", "resetPassword", resetPassword);
    registry.registerMethod("sms.ws", "confirmOldPhone", confirmOldPhone);
}

}  // namespace platform_server
