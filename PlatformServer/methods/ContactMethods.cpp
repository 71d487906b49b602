/*
 * Lists, deletes and saves a member's delivery addresses. Each handler resolves the owner with
 * buyerOf and checks address rows against that memberId and appId. Saving validates the trimmed
 * fields, derives the region text from the area id through a separate read-only SQLite database,
 * and only then writes.
 */
#include <sqlite3.h>

#include "PlatformServer/MethodRegistry.h"
#include "PlatformServer/Paging.h"
#include "PlatformServer/methods/ShopValues.h"

namespace platform_server {

namespace {

using nlohmann::json;
using shop_values::buyerOf;
using shop_values::refused;

// Keeps the text between the first and last characters that are not whitespace: for "  ab " these
// are at 2 and 3, so the length is 3 - 2 + 1 = 2.
std::string trimmed(const json& request, const std::string& key) {
    const std::string text = textMember(request, key);
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text returns here, since substr would throw with npos as its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The region text of an area id (or of a province code) from the client's region database, as the
// platform writes it: province, city and district names, without the placeholder names "市辖区",
// "县" and "全市"; nothing for an id the database does not know.
std::optional<std::string> regionText(const std::string& areaId) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(LUMORA_REGION_DATABASE, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, so it is closed on this path too.
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::string> text;
    // The second half lets a province code match, with empty city and district names. LIMIT 1
    // keeps one row when an id matches both halves.
    const char* sql =
        "SELECT p.name, c.name, a.name FROM areas a JOIN citys c ON c.city_id = a.city_id "
        "JOIN proviences p ON p.province_id = c.provience_id WHERE a.id = ?1 "
        "UNION ALL SELECT name, '', '' FROM proviences WHERE province_id = ?1 LIMIT 1";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, areaId.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            std::string joined;
            for (int i = 0; i < 3; ++i) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const std::string part = name ? name : "";
                // The names "北京市", "市辖区" and "东城区" become "北京市东城区".
                if (part != "市辖区" && part != "县" && part != "全市") joined += part;
            }
            text = joined;
        }
    }
    // The statement must be finalized first, because sqlite3_close refuses while one is open.
    // After a failed prepare st is null, and finalizing it does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return text;
}

// member.ws contacts: a page of the member's addresses, the default first.
json contacts(const json& request, MethodContext& context) {
    auto owner = buyerOf(request, context);
    if (!owner) return refused("会员不存在");
    const auto page = requestedPage(request, 1000);
    if (!page) return refused("分页参数无效");
    const json count =
        context.database.query("SELECT COUNT(*) AS n FROM member_contacts WHERE memberId = ? AND appId = ?",
                               {owner->memberId, owner->appId});
    // isDefault DESC puts 1 before 0, and id fixes the order of the rest, so rows do not shift
    // between pages.
    const json rows = context.database.query(
        "SELECT id, name, phone, areaId, address1, address2, postalcode, isDefault FROM member_contacts "
        "WHERE memberId = ? AND appId = ? ORDER BY isDefault DESC, id LIMIT ? OFFSET ?",
        {owner->memberId, owner->appId, page->size, page->offset()});
    json items = json::array();
    for (const auto& row : rows) items.push_back(shop_values::contactRecord(row));
    return {{"retFlag", 1}, {"count", count[0]["n"]}, {"item", items}};
}

// member.ws deleteContact: one of the member's own addresses goes.
json deleteContact(const json& request, MethodContext& context) {
    auto owner = buyerOf(request, context);
    if (!owner) return refused("会员不存在");
    auto id = integerMember(request, "id");
    if (!id || context.database.run("DELETE FROM member_contacts WHERE id = ? AND memberId = ? AND appId = ?",
                                    {*id, owner->memberId, owner->appId}) == 0)
        return refused("收货地址不存在");
    return {{"retFlag", 1}, {"retMsg", ""}};
}

// member.ws saveOrUpdateContact: id 0 adds an address, another id changes one of the member's own.
// A default address makes the member's other addresses not default.
json saveOrUpdateContact(const json& request, MethodContext& context) {
    auto owner = buyerOf(request, context);
    if (!owner) return refused("会员不存在");
    auto id = integerMember(request, "id");
    if (!id || *id < 0) return refused("收货地址不存在");
    const std::string name = trimmed(request, "name"), phone = trimmed(request, "phone"),
                      address2 = trimmed(request, "address2"), areaId = trimmed(request, "areaId"),
                      postalcode = trimmed(request, "postalcode");
    if (name.empty() || phone.empty() || address2.empty()) return refused("收货人、电话和详细地址不能为空");
    // size() counts bytes, not characters: a common Chinese character takes 3 bytes in UTF-8, so
    // 90 allows 30 of them in a name and 600 allows 200 in address2.
    if (name.size() > 90 || phone.size() > 20 || address2.size() > 600 || postalcode.size() > 10)
        return refused("输入内容过长");
    // address1 is taken from the region database, not from the request. An unknown id and a
    // database that cannot be opened both end in the refusal below.
    const auto address1 = regionText(areaId);
    if (areaId.empty() || !address1) return refused("所在地区无效");
    const int isDefault = textMember(request, "isDefault") == "1" ? 1 : 0;
    // Ownership is settled before the defaults are cleared, so a refused change leaves them alone.
    // The UPDATE at the end filters by id only and relies on this check.
    if (*id != 0 && context.database
                        .query("SELECT id FROM member_contacts WHERE id = ? AND memberId = ? AND appId = ?",
                               {*id, owner->memberId, owner->appId})
                        .empty())
        return refused("收货地址不存在");
    // Must run before the write below: it clears the flag on the member's addresses in this app,
    // including the one being changed, which then gets its 1 from that write.
    if (isDefault)
        context.database.run("UPDATE member_contacts SET isDefault = 0 WHERE memberId = ? AND appId = ?",
                             {owner->memberId, owner->appId});
    if (*id == 0) {
        context.database.run(
            "INSERT INTO member_contacts (appId, memberId, name, phone, areaId, address1, address2, "
            "postalcode, "
            "isDefault) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {owner->appId, owner->memberId, name, phone, areaId, *address1, address2, postalcode, isDefault});
    } else {
        context.database.run(
            "UPDATE member_contacts SET name = ?, phone = ?, areaId = ?, address1 = ?, address2 = ?, "
            "postalcode = "
            "?, "
            "isDefault = ? WHERE id = ?",
            {name, phone, areaId, *address1, address2, postalcode, isDefault, *id});
    }
    return {{"retFlag", 1}, {"retMsg", ""}};
}

}  // namespace

void registerContactMethods(MethodRegistry& registry) {
    registry.registerMethod("member.ws", "contacts", contacts);
    registry.registerMethod("member.ws", "deleteContact", deleteContact);
    registry.registerMethod("member.ws", "saveOrUpdateContact", saveOrUpdateContact);
}

}  // namespace platform_server
