/*
 * Changes one stored property of a member at a time: head picture, email, signature, password or
 * nickname. Each handler loads the member's row through writingMember, checks the new value and
 * then updates the row by its id, so a refusal leaves the row as it was. The head picture also has
 * a file under the files folder: the new file is written first, then the row is pointed to it, and
 * the former file is removed last.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/PictureSize.h"
#include "PlatformServer/methods/MemberAccounts.h"

namespace platform_server {

namespace {

namespace fs = std::filesystem;
using namespace member_accounts;

// The largest head picture kept, in bytes of the PNG file.
constexpr size_t kMaxHeadPictureBytes = 2u << 20;
// Measured with utf16Units, so a character beyond U+FFFF, such as most emoji, uses up two of the
// sixteen.
constexpr size_t kMaxSignNameCharacters = 16;
constexpr size_t kMaxNickNameCharacters = 10;

nlohmann::json refused(const std::string& message) {
    return {{"retFlag", false}, {"retMsg", message}};
}

nlohmann::json accepted(const std::string& message) {
    return {{"retFlag", true}, {"retMsg", message}};
}

// Characters as the client counts them: UTF-16 units.
size_t utf16Units(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes add nothing, as their lead byte was counted already.
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 on starts a four-byte sequence, which UTF-16 writes as a surrogate
        // pair: "好" followed by an emoji gives 1 + 2 = 3.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The member of the request (`appId`, `id`) when he exists in that app and may use it.
std::optional<nlohmann::json> writingMember(const nlohmann::json& request, MethodContext& context) {
    auto appId = integerMember(request, "appId");
    auto id = integerMember(request, "id");
    if (!appId || !id) return std::nullopt;
    // Returns the whole row, because callers need different columns of it, among them headFace,
    // passwordHash and userName. They hold the values from before the caller's update. A disabled
    // member gives the same empty result as an unknown one.
    auto rows = context.database.query("SELECT * FROM members WHERE appId = ? AND id = ? AND status = 0",
                                       {*appId, *id});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

std::optional<std::string> decodeBase64(const std::string& text) {
    // The length is checked before memory is taken, at 3 bytes for 4 characters. The 3 spare bytes
    // admit a picture of exactly the limit: 2097152 bytes need 699051 groups, which count as
    // 2097153 bytes until the padding is taken off. The caller checks the exact size afterwards.
    if (text.empty() || text.size() % 4 != 0 || text.size() / 4 * 3 > kMaxHeadPictureBytes + 3)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    // EVP_DecodeBlock counts padding as decoded bytes: "TWE=" returns 3 although it carries just
    // the two bytes "Ma", so n is not yet the size of the data.
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    size_t size = static_cast<size_t>(n);
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    bytes.resize(size);
    return bytes;
}

// Goes by the format that pictureSize finds in the bytes, not by anything the client says about
// them.
bool isPng(const std::string& bytes) {
    auto size = pictureSize(bytes);
    return size && std::string(size->extension) == ".png";
}

// Removes a member's former head picture: one this server wrote, "members/<name>" under the files folder.
void removeHeadPicture(MethodContext& context, const std::string& stored) {
    const fs::path path(stored);
    // Accepts just a name directly inside "members": "members/7-ab.png" passes, "members/a/b.png"
    // and "members/.." do not. An empty value has no such parent folder, so for a member without a
    // picture nothing is removed.
    if (path.parent_path() != "members" || path.filename().empty() || path.filename() == ".." ||
        stored.find('\0') != std::string::npos)
        return;
    // This form of remove reports through ec and does not throw, so a former picture that cannot
    // be deleted does not fail a request whose row is already updated.
    std::error_code ec;
    fs::remove(context.filesDir / path, ec);
}

// member.ws updateHeadFace: a new head picture (base64 of a PNG), kept under a new name so that
// every cached copy of the old one is told apart by its address.
nlohmann::json updateHeadFace(const nlohmann::json& request, MethodContext& context) {
    auto member = writingMember(request, context);
    if (!member) return refused("会员不存在");
    auto bytes = decodeBase64(textMember(request, "headFace"));
    if (!bytes || bytes->size() > kMaxHeadPictureBytes || !isPng(*bytes)) return refused("头像图片无效");

    // Eight random bytes become 16 hex digits, high half first (0xA3 gives "a3"), so member 7 gets
    // a name like "members/7-", the digits and ".png".
    unsigned char random[8];
    if (RAND_bytes(random, sizeof random) != 1) throw std::runtime_error("no random bytes");
    std::string name = "members/" + std::to_string((*member)["id"].get<long long>()) + "-";
    for (unsigned char b : random) {
        static const char* digits = "0123456789abcdef";
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    name += ".png";
    std::error_code ec;
    fs::create_directories(context.filesDir / "members", ec);
    const fs::path file = context.filesDir / name;
    {
        // The inner block closes the stream before the row is changed to name the file.
        std::ofstream out(file, std::ios::binary);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) throw std::runtime_error("cannot write the head picture");
    }
    // Comes after the file is written and before the old one is removed: if writing or this update
    // throws, the row still names the former picture and that file still exists. The member
    // variable keeps the row as first read, so its headFace below is the former name.
    context.database.run("UPDATE members SET headFace = ? WHERE id = ?", {name, (*member)["id"]});
    removeHeadPicture(context, (*member)["headFace"].get<std::string>());
    nlohmann::json reply = accepted("头像修改成功！");
    reply["headFace"] = context.baseUrl + name;
    return reply;
}

nlohmann::json updateEmail(const nlohmann::json& request, MethodContext& context) {
    auto member = writingMember(request, context);
    if (!member) return refused("会员不存在");
    const std::string email = textMember(request, "email");
    if (!isEmailAddress(email)) return refused("邮箱格式不对");
    context.database.run("UPDATE members SET email = ? WHERE id = ?", {email, (*member)["id"]});
    return accepted("邮箱修改成功！");
}

nlohmann::json updateSignName(const nlohmann::json& request, MethodContext& context) {
    auto member = writingMember(request, context);
    if (!member) return refused("会员不存在");
    const std::string signName = textMember(request, "signName");
    // Only the upper limit is tested, so an empty text is accepted and clears the signature.
    if (utf16Units(signName) > kMaxSignNameCharacters) return refused("签名最多16个字");
    context.database.run("UPDATE members SET signName = ? WHERE id = ?", {signName, (*member)["id"]});
    return accepted("签名修改成功！");
}

nlohmann::json updatePassword(const nlohmann::json& request, MethodContext& context) {
    auto member = writingMember(request, context);
    if (!member) return refused("会员不存在");
    // The old password is tested against the stored hash before the new one is looked at, so a
    // request with both wrong is told about the old one.
    if (!passwordMatches(textMember(request, "oldPassword"), (*member)["passwordHash"].get<std::string>()))
        return refused("原密码错误");
    const std::string password = textMember(request, "password");
    if (!acceptablePassword(password)) return refused("密码须为6-14位数字或字母");
    context.database.run("UPDATE members SET passwordHash = ? WHERE id = ?",
                         {hashPassword(password), (*member)["id"]});
    return accepted("密码修改成功！");
}

// member.ws updateNickName: a nickname is set once.
nlohmann::json updateNickName(const nlohmann::json& request, MethodContext& context) {
    auto member = writingMember(request, context);
    if (!member) return refused("会员不存在");
    // An empty userName marks a member without a nickname, the same test from which login sets
    // nickNameRight. Those who came through registerNew already chose one and are refused here.
    if (!(*member)["userName"].get<std::string>().empty()) return refused("昵称只能设置一次");
    const std::string nickName = textMember(request, "nickName");
    if (nickName.empty() || utf16Units(nickName) > kMaxNickNameCharacters)
        return refused("昵称须为1到10个字");
    context.database.run("UPDATE members SET userName = ? WHERE id = ?", {nickName, (*member)["id"]});
    return accepted("昵称修改成功！");
}

}  // namespace

void registerMemberProfileMethods(MethodRegistry& registry) {
    registry.registerMethod("member.ws", "updateHeadFace", updateHeadFace);
    registry.registerMethod("member.ws", "updateEmail", updateEmail);
    registry.registerMethod("member.ws", "updateSignName", updateSignName);
    registry.registerMethod("member.ws", "updatePassword", updatePassword);
    registry.registerMethod("member.ws", "updateNickName", updateNickName);
}

}  // namespace platform_server
