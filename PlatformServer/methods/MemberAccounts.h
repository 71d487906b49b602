#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "PlatformServer/MethodRegistry.h"

// What the member services (member.ws, the account methods of sms.ws) share: passwords, the
// member record of replies, picture codes and SMS codes.
namespace platform_server::member_accounts {

// A stored password: "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>" with a random salt.
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& password, const std::string& stored);
// What the platform accepts as a new password: 6 to 14 letters or digits.
bool acceptablePassword(const std::string& password);
// An e-mail address: a name, "@", a domain whose last part has two or more letters.
bool isEmailAddress(const std::string& text);
// Eleven digits.
bool isPhoneNumber(const std::string& text);

// Whether the app exists on the platform.
bool appExists(MethodContext& context, long long appId);
// The member of that app with that phone number, with every column.
std::optional<nlohmann::json> memberByPhone(MethodContext& context, long long appId,
                                            const std::string& phone);
// The member fields of a reply: id (number), phone, nickName, headFace (an address, or empty),
// signName, email, sex, phoneState (number).
nlohmann::json memberFields(MethodContext& context, const nlohmann::json& member);

// A new picture code for the requesting device (the imei header), drawn as a PNG under the files
// folder: the address of the picture.
std::string newPictureCode(MethodContext& context, long long appId);
// Whether the code (letter case aside) is the device's current picture code, not yet expired.
bool pictureCodeMatches(MethodContext& context, long long appId, const std::string& code);
void forgetPictureCode(MethodContext& context, long long appId);

// Takes the newest unused, unexpired SMS code of the phone when it is this code: true and it is used.
// A wrong code counts against that code, which is spent after kSmsCodeTries wrong ones.
constexpr int kSmsCodeTries = 5;
bool consumeSmsCode(MethodContext& context, long long appId, const std::string& phone,
                    const std::string& code);

// Sign-in of an account that exists (memberAccount(), or "user:<id>" of a platform user): after
// kFreeSignInTries wrong tries in a row it waits a minute before the next try, twice as long after
// each further wrong one.
constexpr int kFreeSignInTries = 10;
std::string memberAccount(const nlohmann::json& member);
// Whether the account must still wait before it may try.
bool signInWaits(MethodContext& context, const std::string& account);
// Counts a try: a right one forgets the wrong ones.
void countSignIn(MethodContext& context, const std::string& account, bool succeeded);
// What a waiting account is told.
inline const char* const kSignInWaitMessage = "密码错误次数过多，请稍后再试";

}  // namespace platform_server::member_accounts
