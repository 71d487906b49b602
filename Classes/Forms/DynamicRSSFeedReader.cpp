/*
 * Turns the raw bytes of a feed into a list of items. The bytes first become UTF-8 text in
 * decodeFeed, then libxml2 parses that text and an XPath query finds the items, whose child
 * elements itemOf copies into plain strings. Bytes that cannot be decoded, malformed XML and a
 * feed without items all give an empty list, so a caller cannot tell them apart.
 */
#include "Classes/Forms/DynamicRSSFeedReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <memory>
#include <regex>

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/XmlLibrary.h"
#include "Platform/Net/HttpClient.h"

namespace {

// The text is already UTF-8 when parsed, so a declaration naming another encoding must be ignored.
// NONET keeps the parser from fetching anything over the network, and without a recover option
// malformed XML yields no document.
constexpr int kParseOptions =
    XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct DocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct ObjectFree {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// The declaration of a converted text names UTF-8 in place of the feed's own encoding.
std::string withUtf8Declaration(std::string text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || text.compare(start, 5, "<?xml") != 0) return text;
    // Limits the replacement to the declaration, so the word "encoding" in the feed's body is left
    // alone.
    const size_t end = text.find("?>", start);
    if (end == std::string::npos) return text;
    static const std::regex encoding(R"((\bencoding\s*=\s*)(["'])[^"']*(["']))");
    const std::string declaration = text.substr(start, end - start);
    // The regex keeps the spacing and quotes: encoding='gb2312' becomes encoding='UTF-8'. A
    // declaration that names no encoding stays as it is.
    return text.replace(start, end - start, std::regex_replace(declaration, encoding, "$1$2UTF-8$3"));
}

// The text of an element: its text and character-data pieces, those of its child elements
// included. Entity references stay unexpanded.
void appendText(const xmlNode* node, std::string& out) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content) out += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ELEMENT_NODE) {
            appendText(child, out);
        }
    }
}

// Elements in a namespace do not match, so a prefixed title from a feed extension is not mistaken
// for the item's own.
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && node->ns == nullptr &&
           xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

DynamicRSSCellInfo itemOf(const xmlNode* item) {
    const xmlNode* title = nullptr;
    const xmlNode* author = nullptr;
    const xmlNode* link = nullptr;
    const xmlNode* description = nullptr;
    const xmlNode* pubdate = nullptr;
    const xmlNode* pubDate = nullptr;
    for (const xmlNode* child = item->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        // The first child of each name wins; later duplicates find their slot taken. Only direct
        // children are looked at.
        for (auto [name, slot] : {std::pair{"title", &title}, std::pair{"author", &author},
                                  std::pair{"link", &link}, std::pair{"description", &description},
                                  std::pair{"pubdate", &pubdate}, std::pair{"pubDate", &pubDate}})
            if (!*slot && named(child, name)) *slot = child;
    }
    DynamicRSSCellInfo info;
    // The lower-case "pubdate" is preferred whenever it exists, even if it is empty.
    for (auto [node, field] :
         {std::pair{title, &info.title}, std::pair{author, &info.author}, std::pair{link, &info.link},
          std::pair{description, &info.description}, std::pair{pubdate ? pubdate : pubDate, &info.pubdate}})
        if (node) appendText(node, *field);
    return info;
}

}  // namespace

std::optional<std::string> DynamicRSSFeedReader::decodeFeed(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    // UTF-8 has to be tried first: many UTF-8 byte sequences are also valid GB18030 and would
    // decode to wrong characters without an error.
    if (ns::isValidUtf8(bytes)) return std::string(bytes);
    auto text = net::decodeToUtf8(bytes, "GB18030");
    if (!text || text->empty()) return std::nullopt;
    return withUtf8Declaration(std::move(*text));
}

std::vector<DynamicRSSCellInfo> DynamicRSSFeedReader::readItems(std::string_view bytes) {
    auto text = decodeFeed(bytes);
    return text ? readItemsOfText(*text) : std::vector<DynamicRSSCellInfo>{};
}

std::vector<DynamicRSSCellInfo> DynamicRSSFeedReader::readItemsOfText(std::string_view text) {
    std::vector<DynamicRSSCellInfo> items;
    // xmlReadMemory takes the length as an int, so a larger text would overflow the cast.
    if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX)) return items;
    std::unique_ptr<xmlDoc, DocumentFree> doc(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions));
    if (!doc) return items;
    // Declared after the document so that the query result and context, which point into it, are
    // freed before it.
    std::unique_ptr<xmlXPathContext, ContextFree> context(xmlXPathNewContext(doc.get()));
    if (!context) return items;
    std::unique_ptr<xmlXPathObject, ObjectFree> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("//item"), context.get()));
    // The node set can be null when nothing matched.
    if (!found || !found->nodesetval) return items;
    const xmlNodeSet* nodes = found->nodesetval;
    items.reserve(static_cast<size_t>(nodes->nodeNr));
    // Each item holds its own copies of the text, so the list outlives the document.
    for (int i = 0; i < nodes->nodeNr; ++i) items.push_back(itemOf(nodes->nodeTab[i]));
    return items;
}
