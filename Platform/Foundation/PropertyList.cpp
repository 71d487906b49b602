/*
 * Converts between XML property lists and Value trees. Reading parses the bytes into a libxml2
 * document, requires a plist root with exactly one child element and walks down from there with
 * readValue; writing walks a Value with writeValue and appends to a single string. Both directions
 * are all or nothing: a bad element or an unwritable value deep inside makes the enclosing calls
 * return false, and the caller gets no partial result. The file methods add loading, atomic saving
 * and a check of the root's type.
 */
#include "Platform/Foundation/PropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/XmlLibrary.h"

namespace ns {

namespace {

// ---------------------------------------------------------------- reading

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimXmlSpace(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool named(const xmlNode* node, const char* name) {
    return xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

const char* contentOf(const xmlNode* node) {
    return node->content ? reinterpret_cast<const char*>(node->content) : "";
}

// The character data of an element. Anything but text, CDATA, comments and processing
// instructions (an element, an entity reference) fails.
bool textOf(const xmlNode* element, std::string& out) {
    out.clear();
    for (const xmlNode* child = element->children; child; child = child->next) {
        switch (child->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                // A comment splits the text into several nodes, so the pieces are joined: "ab", a
                // comment and "cd" read as "abcd".
                out += contentOf(child);
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            default:
                return false;
        }
    }
    return true;
}

// The child elements of a container; text between them may only be white space.
bool elementsOf(const xmlNode* element, std::vector<const xmlNode*>& out) {
    for (const xmlNode* child = element->children; child; child = child->next) {
        switch (child->type) {
            case XML_ELEMENT_NODE:
                // Appends without clearing, so callers pass an empty vector.
                out.push_back(child);
                break;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                if (!trimXmlSpace(contentOf(child)).empty()) return false;
                break;
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                break;
            default:
                return false;
        }
    }
    return true;
}

bool readInteger(std::string_view text, Value& out) {
    text = trimXmlSpace(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    // The digits are checked without the minus sign, while text keeps it for the parser. "-" alone
    // has no digits and fails, and so do "1.5" and "1e3", which only a real may hold.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    Decimal d;
    if (!Decimal::parse(text, d)) return false;
    out = Value(std::move(d));
    return true;
}

bool readReal(std::string_view text, Value& out) {
    text = trimXmlSpace(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    Decimal d;
    // The exact reader goes first, so that a decimal fraction is not rounded to a double when it
    // need not be.
    if (Decimal::parse(text, d)) {
        out = Value(std::move(d));
        return true;
    }
    // Forms such as ".5" or "5." that the exact reader does not take.
    const std::string copy(text);
    char* end = nullptr;
    // strtod needs a terminated string, hence the copy. It stops at the first character it cannot
    // use, so "5x" leaves end short of the copy's end and is refused. It also reads "inf" and
    // "nan", which the finite check turns away.
    const double v = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
    out = Value(v);
    return true;
}

// Calls itself for each member of a container. out is assigned only once the whole element has
// been read, so a failure leaves it untouched.
bool readValue(const xmlNode* node, Value& out) {
    std::string text;
    if (named(node, "dict")) {
        std::vector<const xmlNode*> children;
        // Keys and values alternate as siblings, so an odd count means a key without its value.
        // Children 0 and 1 form the first pair, 2 and 3 the second.
        if (!elementsOf(node, children) || children.size() % 2 != 0) return false;
        Dictionary dict;
        for (size_t i = 0; i < children.size(); i += 2) {
            std::string key;
            Value member;
            // The order of the conditions matters: the key is verified before its neighbour is
            // read as a value. Key text is kept as it stands, white space included.
            if (!named(children[i], "key") || !textOf(children[i], key) ||
                !readValue(children[i + 1], member)) {
                return false;
            }
            dict.set(std::move(key), std::move(member));
        }
        out = Value(std::move(dict));
        return true;
    }
    if (named(node, "array")) {
        std::vector<const xmlNode*> children;
        if (!elementsOf(node, children)) return false;
        Array array;
        array.reserve(children.size());
        for (const xmlNode* child : children) {
            Value element;
            if (!readValue(child, element)) return false;
            array.push_back(std::move(element));
        }
        out = Value(std::move(array));
        return true;
    }
    if (named(node, "true") || named(node, "false")) {
        // The element's name alone decides; its content is not looked at.
        out = Value(named(node, "true"));
        return true;
    }
    // The element kinds below hold nothing but character data, so it is read once for all of them.
    // A nested element fails here.
    if (!textOf(node, text)) return false;
    if (named(node, "string")) {
        out = Value(std::move(text));
        return true;
    }
    if (named(node, "integer")) return readInteger(text, out);
    if (named(node, "real")) return readReal(text, out);
    if (named(node, "date")) {
        // The date stays text and is not parsed; only the white space around it goes.
        out = Value(trimXmlSpace(text));
        return true;
    }
    if (named(node, "data")) {
        std::string base64;
        for (char c : text) {
            // Base64 is often wrapped and indented, so white space is dropped throughout, not just
            // at the ends. The rest is kept encoded and unchecked.
            if (!isXmlSpace(c)) base64.push_back(c);
        }
        out = Value(std::move(base64));
        return true;
    }
    return false;
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct CtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

// ---------------------------------------------------------------- writing

// Valid UTF-8 made only of characters that XML 1.0 can carry.
bool writableText(std::string_view s) {
    if (!isValidUtf8(s)) return false;
    // Going byte by byte is enough: in valid UTF-8 the bytes of a longer character are all 0x80 or
    // above, so a byte below 0x20 is a control character of its own. U+FFFE and U+FFFF are EF BF
    // BE and EF BF BF; masking the last bit of the third byte matches both.
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        // U+FFFE and U+FFFF
        if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xBE) {
            return false;
        }
    }
    return true;
}

bool appendEscaped(std::string& out, std::string_view s) {
    if (!writableText(s)) return false;
    // A raw carriage return would be read back as a line feed.
    size_t start = 0;
    // Text between carriage returns goes through the normal escaping, while the reference is added
    // directly so that its ampersand is not escaped again. "a", a carriage return and "b" become
    // "a&#13;b".
    for (size_t cr = s.find('\r'); cr != std::string_view::npos; cr = s.find('\r', start)) {
        appendXmlEscaped(out, s.substr(start, cr - start));
        out += "&#13;";
        start = cr + 1;
    }
    appendXmlEscaped(out, s.substr(start));
    return true;
}

// Appends one element with its line end, indented by depth tabs. On false, out holds a
// half-written text that must be thrown away.
bool writeValue(std::string& out, const Value& value, int depth) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    out += indent;
    switch (value.kind()) {
        case Value::Kind::Missing:
        case Value::Kind::Null:
            // A property list has no element for these, so a single null anywhere in the tree
            // fails the whole write.
            return false;
        case Value::Kind::Boolean:
            out += value.boolean() ? "<true/>\n" : "<false/>\n";
            return true;
        case Value::Kind::Number: {
            const Decimal& d = value.number();
            const std::string text = d.text();
            // readInteger accepts digits only, so a number whose text has an "e" goes out as a
            // real even when its value is whole.
            const bool whole = d.exponent() >= 0 && text.find('e') == std::string::npos;
            out += whole ? "<integer>" + text + "</integer>\n" : "<real>" + text + "</real>\n";
            return true;
        }
        case Value::Kind::String:
            out += "<string>";
            if (!appendEscaped(out, value.string())) return false;
            out += "</string>\n";
            return true;
        case Value::Kind::Array:
            if (value.array().empty()) {
                out += "<array/>\n";
                return true;
            }
            out += "<array>\n";
            for (const Value& element : value.array()) {
                if (!writeValue(out, element, depth + 1)) return false;
            }
            out += indent + "</array>\n";
            return true;
        case Value::Kind::Dictionary:
            if (value.dictionary().empty()) {
                out += "<dict/>\n";
                return true;
            }
            out += "<dict>\n";
            for (const auto& [key, member] : value.dictionary()) {
                // The key gets one more tab than its dictionary, the same depth at which
                // writeValue puts the member.
                out += indent + "\t<key>";
                if (!appendEscaped(out, key)) return false;
                out += "</key>\n";
                if (!writeValue(out, member, depth + 1)) return false;
            }
            out += indent + "</dict>\n";
            return true;
    }
    return false;
}

}  // namespace

std::optional<Value> PropertyList::read(std::string_view bytes) {
    // libxml2 takes the length as an int; a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;

    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) return std::nullopt;
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_DTDATTR: nothing outside the bytes is read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // Without XML_PARSE_HUGE the parser refuses very deep nesting, which also bounds the recursion
    // of readValue.
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
        ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    if (!doc || !ctxt->wellFormed) return std::nullopt;

    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !named(root, "plist")) return std::nullopt;
    std::vector<const xmlNode*> children;
    // An empty plist and one with two values are both refused.
    if (!elementsOf(root, children) || children.size() != 1) return std::nullopt;
    Value value;
    if (!readValue(children[0], value)) return std::nullopt;
    return value;
}

std::optional<std::string> PropertyList::write(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The top value starts at depth 0: the plist element does not indent its content.
    if (!writeValue(out, value, 0)) return std::nullopt;
    out += "</plist>\n";
    return out;
}

std::optional<Value> PropertyList::readFile(const std::filesystem::path& path) {
    const auto bytes = FileManager::readFile(path);
    // An unreadable file and a malformed one give the same absent answer.
    if (!bytes) return std::nullopt;
    return read(*bytes);
}

bool PropertyList::writeToFile(const Value& value, const std::filesystem::path& path) {
    const auto text = write(value);
    // The text is complete before the file is touched, so a value that cannot be written leaves
    // the old file as it was.
    return text && FileManager::writeFileAtomically(path, *text);
}

std::optional<Value> PropertyList::arrayWithContentsOfFile(const std::filesystem::path& path) {
    auto value = readFile(path);
    // read accepts any kind of value at the top, so the kind is checked here.
    if (!value || !value->isArray()) return std::nullopt;
    return value;
}

std::optional<Value> PropertyList::dictionaryWithContentsOfFile(const std::filesystem::path& path) {
    auto value = readFile(path);
    if (!value || !value->isDictionary()) return std::nullopt;
    return value;
}

}  // namespace ns
