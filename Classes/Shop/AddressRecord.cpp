/*
 * Turns contacts replies into address records and reads values back out of them. fromContactsReply
 * passes each row through fromContactsRow, which uses text to flatten the values, and addressText
 * later joins two of these texts for display. Since missing and null values become empty text on
 * the way in, the readers need no null checks of their own.
 */
#include "Classes/Shop/AddressRecord.h"

namespace AddressRecord {

namespace {
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000
constexpr const char* kKeys[] = {"id",       "name",     "phone",      "areaId",
                                 "address1", "address2", "postalcode", "isDefault"};
}  // namespace

std::string text(const ns::Value& record, std::string_view key) {
    const ns::Value& value = record[key];
    if (value.isMissing() || value.isNull()) return {};
    return value.description();
}

ns::Value fromContactsRow(const ns::Value& row) {
    ns::Dictionary record;
    for (const char* key : kKeys) record.set(key, text(row, key));
    return ns::Value(std::move(record));
}

std::vector<ns::Value> fromContactsReply(const ns::Value& reply) {
    std::vector<ns::Value> records;
    if (!reply["item"].isArray()) return records;
    for (const auto& row : reply["item"].array()) records.push_back(fromContactsRow(row));
    return records;
}

std::string withoutIdeographicSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // The space is three bytes in UTF-8 and is skipped whole, while other bytes are copied
        // singly. Its first byte only ever starts a character, so a match cannot begin inside
        // another one. Near the end substr returns fewer than three bytes, which never match.
        if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
            i += kIdeographicSpace.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string addressText(const ns::Value& record) {
    std::string joined = withoutIdeographicSpaces(text(record, "address1") + text(record, "address2"));
    // This fallback is returned as it stands, with any ideographic spaces kept.
    return joined.empty() ? text(record, "address") : joined;
}

bool isDefault(const ns::Value& record) {
    // fromContactsRow stores the flag as text, so for its records the answer rests on intValue
    // reading a number from text.
    return record["isDefault"].intValue() != 0;
}

}  // namespace AddressRecord
