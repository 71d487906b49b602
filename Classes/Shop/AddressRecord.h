#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

// The member's delivery address record: a dictionary of texts with the keys id, name, phone, areaId,
// address1 (the region text the platform writes), address2 (the street), postalcode and isDefault;
// records handed out elsewhere may also carry address, the whole address in one text.
namespace AddressRecord {

// A record from an element of a contacts reply: exactly the eight keys, each as text (a number as
// its decimal text); a key the element lacks, or holds null, is the empty text.
ns::Value fromContactsRow(const ns::Value& row);
// The records of a contacts reply's item array, in reply order; none when item is no array.
std::vector<ns::Value> fromContactsReply(const ns::Value& reply);

// A value of the record as text: empty when missing or null.
std::string text(const ns::Value& record, std::string_view key);
std::string withoutIdeographicSpaces(std::string_view text);
// The one-line address: address1 followed by address2 without ideographic spaces; the record's
// address when that is empty.
std::string addressText(const ns::Value& record);
// Whether the record is the member's default address (isDefault a non-zero number).
bool isDefault(const ns::Value& record);

}  // namespace AddressRecord
