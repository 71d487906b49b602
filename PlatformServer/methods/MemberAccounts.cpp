/*
 * Keeps the rules for member accounts: storing and checking passwords, checking the form of
 * addresses and numbers, picture and SMS codes, and the waits after wrong sign-ins. Codes and
 * failure counts live in database tables, not in memory, and are found by app and device, by app
 * and phone, or by account name. A picture code is issued, compared and then forgotten in separate
 * calls, as comparing does not use it up, whereas consumeSmsCode checks and spends in one call.
 * For sign-in, signInWaits is meant to be asked before the password is checked, and countSignIn
 * told the result afterwards.
 */
#include "PlatformServer/methods/MemberAccounts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include <cairo.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform_server::member_accounts {

namespace {

namespace fs = std::filesystem;

// Applies to new hashes only: passwordMatches takes the count from the stored text, so changing
// this leaves existing passwords valid as long as it stays within the limit checked there.
constexpr int kIterations = 10000;
// In seconds, the unit of context.now().
constexpr double kPictureCodeLifetime = 600;
// Letters and digits that cannot be taken for one another.
constexpr std::string_view kPictureAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Writes the high half of each byte first, so 0x4f becomes "4f". The digits are lower case, the
// only case unhex reads back.
std::string hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Reverses hex(). An odd length or any other character, capitals included, gives nullopt; an empty
// text gives an empty vector.
std::optional<std::vector<unsigned char>> unhex(const std::string& text) {
    if (text.size() % 2) return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < text.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return out;
}

// Throws instead of returning a buffer still full of zeros, so no salt or code is ever built from
// bytes that were not drawn.
std::vector<unsigned char> randomBytes(size_t n) {
    std::vector<unsigned char> bytes(n);
    if (RAND_bytes(bytes.data(), static_cast<int>(n)) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

// PBKDF2 with HMAC-SHA256; the 32-byte result is returned as 64 hex digits. The same password,
// salt and count always give the same text, which is what makes checking possible.
std::string derive(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
    std::array<unsigned char, 32> digest{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), digest.size(),
                          digest.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hex(digest.data(), digest.size());
}

// Part of the key of a picture code: the request that checks or forgets a code must carry the same
// header as the one that asked for it.
std::string device(MethodContext& context) {
    return context.header("imei");
}

// cairo may deliver the PNG in several pieces, so each call appends to the string that drawCode
// passes as closure.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The code in dark, slightly turned letters on a light ground crossed by a few lines.
std::string drawCode(const std::string& code) {
    constexpr int kWidth = 120, kHeight = 48;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.90);
    cairo_paint(cr);
    // The 16 bytes are shared out in fours: line colours, upper ends of the lines, lower ends, and
    // the tilt of the letters.
    auto noise = randomBytes(16);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 4; ++i) {
        cairo_set_source_rgb(cr, 0.55 + noise[i] / 1000.0, 0.65, 0.55);
        cairo_move_to(cr, noise[4 + i] % kWidth, 0);
        cairo_line_to(cr, noise[8 + i] % kWidth, kHeight);
        cairo_stroke(cr);
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 28);
    // Letters start at x = 14, 40, 66 and 92, so the four of a code fit the width of 120. Saving
    // and restoring around each keeps its shift and turn from adding to the next.
    for (size_t i = 0; i < code.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, 14 + 26 * static_cast<double>(i), 36);
        // The remainder 0 to 30 less 15 gives a tilt of -15 to 15 degrees; a byte of 200 leaves 14
        // and so turns the letter by -1 degree.
        cairo_rotate(cr, (static_cast<int>(noise[12 + i % 4] % 31) - 15) * M_PI / 180);
        cairo_set_source_rgb(cr, 0.12, 0.25 + 0.1 * static_cast<double>(i % 2), 0.18);
        const char letter[2] = {code[i], 0};
        cairo_show_text(cr, letter);
        cairo_restore(cr);
    }
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendPng, &png);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace

// Each call draws a new salt, so equal passwords are stored as different texts and can be compared
// only through passwordMatches.
std::string hashPassword(const std::string& password) {
    auto salt = randomBytes(16);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + hex(salt.data(), salt.size()) + "$" +
           derive(password, salt, kIterations);
}

bool passwordMatches(const std::string& password, const std::string& stored) {
    // pbkdf2-sha256$<iterations>$<salt>$<digest>
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = stored.find('$', start)) != std::string::npos; start = at + 1)
        parts.push_back(stored.substr(start, at - start));
    // The last part has no "$" after it, so the loop leaves it to be added here.
    parts.push_back(stored.substr(start));
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    int iterations = 0;
    // stoi throws when the part is not a number or is too large for int; such a record matches no
    // password.
    try {
        iterations = std::stoi(parts[1]);
    } catch (...) {
        return false;
    }
    auto salt = unhex(parts[2]);
    // The count comes from the stored text, so the upper limit keeps a damaged record from tying
    // up the server in one check.
    if (!salt || iterations < 1 || iterations > 1000000) return false;
    const std::string digest = derive(password, *salt, iterations);
    // The lengths must agree first because CRYPTO_memcmp reads that many bytes from both sides.
    // Its running time does not depend on where the digests differ.
    return digest.size() == parts[3].size() &&
           CRYPTO_memcmp(digest.data(), parts[3].data(), digest.size()) == 0;
}

// Both limits are inclusive. The cast matters for bytes above 127, which isalnum must not receive
// as negative values.
bool acceptablePassword(const std::string& password) {
    return password.size() >= 6 && password.size() <= 14 &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool isEmailAddress(const std::string& text) {
    // The regex engine recurses per character: a longer text than an address can be is refused first.
    constexpr size_t kLongestAddress = 254;
    // Static, so the pattern is compiled once. regex_match requires the whole text to fit, not
    // just a part of it.
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    return text.size() <= kLongestAddress && std::regex_match(text, pattern);
}

bool isPhoneNumber(const std::string& text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool appExists(MethodContext& context, long long appId) {
    return !context.database.query("SELECT 1 FROM apps WHERE appId = ?", {appId}).empty();
}

// A phone number identifies a member only within one app. The status column is not looked at, so a
// caller that cares about it must check the returned row.
std::optional<nlohmann::json> memberByPhone(MethodContext& context, long long appId,
                                            const std::string& phone) {
    if (phone.empty()) return std::nullopt;
    auto rows = context.database.query("SELECT * FROM members WHERE appId = ? AND phone = ?", {appId, phone});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

// The stored userName goes out as nickName. An empty picture stays empty instead of turning into
// the bare base address.
nlohmann::json memberFields(MethodContext& context, const nlohmann::json& member) {
    const std::string picture = member["headFace"].get<std::string>();
    return {{"id", member["id"]},
            {"phone", member["phone"]},
            {"nickName", member["userName"]},
            {"headFace", picture.empty() ? std::string() : context.baseUrl + picture},
            {"signName", member["signName"]},
            {"email", member["email"]},
            {"sex", member["sex"]},
            {"phoneState", member["phoneState"]}};
}

std::string newPictureCode(MethodContext& context, long long appId) {
    std::string code;
    // The alphabet has 32 characters and 256 is a multiple of 32, so each is equally likely; a
    // byte of 37 leaves 5 and picks "F". Another alphabet length could upset that balance.
    for (unsigned char b : randomBytes(4)) code += kPictureAlphabet[b % kPictureAlphabet.size()];
    context.database.run(
        "INSERT OR REPLACE INTO member_picture_codes (appId, device, code, createdAt) VALUES (?, ?, ?, ?)",
        {appId, device(context), code, context.now()});

    // The file name is drawn separately from the code, so the picture's address gives no hint of
    // what it shows.
    auto name = randomBytes(8);
    const std::string relative = "codes/" + hex(name.data(), name.size()) + ".png";
    std::error_code ec;
    fs::create_directories(context.filesDir / "codes", ec);
    std::ofstream(context.filesDir / relative, std::ios::binary) << drawCode(code);
    return context.baseUrl + relative;
}

// A code created at 1000 is accepted at 1599 and no longer at 1600. A match leaves the code in
// place until forgetPictureCode is called or a new one replaces it.
bool pictureCodeMatches(MethodContext& context, long long appId, const std::string& code) {
    auto rows = context.database.query(
        "SELECT code FROM member_picture_codes WHERE appId = ? AND device = ? AND createdAt > ?",
        {appId, device(context), context.now() - kPictureCodeLifetime});
    if (rows.empty() || code.empty()) return false;
    std::string expected = rows[0]["code"].get<std::string>(), given = code;
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    return upper(expected) == upper(given);
}

void forgetPictureCode(MethodContext& context, long long appId) {
    context.database.run("DELETE FROM member_picture_codes WHERE appId = ? AND device = ?",
                         {appId, device(context)});
}

bool consumeSmsCode(MethodContext& context, long long appId, const std::string& phone,
                    const std::string& code) {
    // Only the newest code still open is considered; entering an older one counts as a wrong try
    // against the newest.
    auto rows = context.database.query(
        "SELECT id, code FROM sms_codes WHERE appId = ? AND phone = ? AND used = 0 AND expiresAt > ? "
        "ORDER BY sentAt DESC LIMIT 1",
        {appId, phone, context.now()});
    if (rows.empty()) return false;
    if (code.empty() || rows[0]["code"].get<std::string>() != code) {
        // Both expressions see wrongTries as it was before the update, hence the + 1 in each: with
        // 4 stored and a limit of 5, the count becomes 5 and the code is spent. An empty code
        // counts as a wrong try too.
        context.database.run(
            "UPDATE sms_codes SET wrongTries = wrongTries + 1, used = (wrongTries + 1 >= ?) WHERE id = ?",
            {kSmsCodeTries, rows[0]["id"]});
        return false;
    }
    // Marked as used before success is reported, so the same code cannot be taken by a later call.
    context.database.run("UPDATE sms_codes SET used = 1 WHERE id = ?", {rows[0]["id"]});
    return true;
}

// The prefix keeps member 42, "member:42", apart from a platform user with the same number in the
// shared table.
std::string memberAccount(const nlohmann::json& member) {
    return "member:" + std::to_string(member["id"].get<long long>());
}

// An account without a row, or with a stored wait of 0, may try at once, as may one whose wait
// ends at this very moment.
bool signInWaits(MethodContext& context, const std::string& account) {
    return !context.database
                .query("SELECT 1 FROM sign_in_failures WHERE account = ? AND waitUntil > ?",
                       {account, context.now()})
                .empty();
}

void countSignIn(MethodContext& context, const std::string& account, bool succeeded) {
    if (succeeded) {
        context.database.run("DELETE FROM sign_in_failures WHERE account = ?", {account});
        return;
    }
    // The count survives the end of a wait, and only a successful sign-in clears it, so the next
    // wrong try after waiting brings a longer wait.
    auto rows = context.database.query("SELECT failures FROM sign_in_failures WHERE account = ?", {account});
    const long long failures = (rows.empty() ? 0 : rows[0]["failures"].get<long long>()) + 1;
    // A minute after the tenth wrong try, doubling up to a day.
    constexpr double kFirstWait = 60, kLongestWait = 24 * 3600;
    const long long beyond = failures - kFreeSignInTries;
    // The 9th wrong try gives no wait, the 10th 60 seconds, the 11th 120 and the 20th 61440; from
    // the 21st on the one-day limit of 86400 applies. Capping the exponent at 20 keeps the power
    // small however many failures pile up.
    const double wait =
        beyond < 0 ? 0 : std::min(kLongestWait, kFirstWait * std::exp2(std::min(beyond, 20LL)));
    context.database.run(
        "INSERT OR REPLACE INTO sign_in_failures (account, failures, waitUntil) VALUES (?, ?, ?)",
        {account, failures, wait > 0 ? context.now() + wait : 0.0});
}

}  // namespace platform_server::member_accounts
