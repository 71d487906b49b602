#include "PlatformServer/Soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

namespace platform_server {

namespace {

// libxml2 makes its globals on first use, and two workers that use it first at the same time each
// make them (one set is lost): make them once, before any worker starts.
[[maybe_unused]] const bool kXmlLibraryReady = (xmlInitParser(), true);

const char* const kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
// Attributes (namespace declarations included) of one element of a request envelope: a call needs
// a handful.
const size_t kMaxAttributes = 64;

// Whether no start tag of the text holds more than `max` attributes. libxml2 checks a tag's
// attributes for duplicates pair by pair and its tree appends each to a list it walks, so a tag of
// 100 000 attributes would take minutes: they are counted before parsing. No "<" can stand inside a
// start tag, not even in a quoted value, so the count starts again at every "<"; within a start tag
// each attribute has one "=" outside the quotes.
bool fewAttributesPerTag(std::string_view text, size_t max) {
    bool inStartTag = false;
    char quote = 0;
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const char next = i + 1 < text.size() ? text[i + 1] : '/';
            inStartTag = next != '/' && next != '!' && next != '?';
            quote = 0;
            count = 0;
        } else if (!inStartTag) {
            continue;
        } else if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            inStartTag = false;
        } else if (c == '=' && ++count > max) {
            return false;
        }
    }
    return true;
}

bool isElement(xmlNodePtr n, const char* localName, const char* ns) {
    return n && n->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(n->name), localName) == 0 && n->ns && n->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0;
}

xmlNodePtr firstElement(xmlNodePtr n) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

std::string contentOf(xmlNodePtr n) {
    xmlChar* text = xmlNodeGetContent(n);
    std::string s = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return s;
}

void silent(void*, const char*, ...) {}
void silentStructured(void*, xmlErrorPtr) {}

struct DocDeleter {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

}  // namespace

std::optional<SoapCall> parseSoapCall(std::string_view envelope) {
    if (envelope.size() > INT_MAX || !fewAttributesPerTag(envelope, kMaxAttributes)) return std::nullopt;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return std::nullopt;
    ctxt->sax->warning = silent;
    ctxt->sax->error = silent;
    ctxt->sax->serror = silentStructured;
    // No XML_PARSE_NOENT and no DTD loading: entities stay unexpanded, nothing is fetched.
    std::unique_ptr<xmlDoc, DocDeleter> doc(xmlCtxtReadMemory(
        ctxt, envelope.data(), static_cast<int>(envelope.size()), nullptr, nullptr, XML_PARSE_NONET));
    xmlFreeParserCtxt(ctxt);
    // A SOAP message carries no document type declaration.
    if (!doc || doc->intSubset || doc->extSubset) return std::nullopt;

    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    if (!isElement(root, "Envelope", kEnvelopeNs)) return std::nullopt;
    xmlNodePtr body = nullptr;
    for (xmlNodePtr n = root->children; n; n = n->next)
        if (isElement(n, "Body", kEnvelopeNs)) body = n;
    if (!body) return std::nullopt;
    xmlNodePtr call = firstElement(body->children);
    if (!call) return std::nullopt;

    SoapCall result;
    result.method = reinterpret_cast<const char*>(call->name);
    if (call->ns && call->ns->href) result.nameSpace = reinterpret_cast<const char*>(call->ns->href);
    for (xmlNodePtr p = firstElement(call->children); p; p = firstElement(p->next))
        result.parameters[reinterpret_cast<const char*>(p->name)] = contentOf(p);
    return result;
}

std::string xmlEscape(std::string_view text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                if (attribute) {
                    out += "&quot;";
                    break;
                }
                [[fallthrough]];
            default:
                out += c;
        }
    }
    return out;
}

std::string soapReply(const std::string& method, const std::string& nameSpace, const std::string& out) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<soap:Body><ns1:" +
           method + "Response xmlns:ns1=\"" + xmlEscape(nameSpace, true) + "\"><ns1:out>" + xmlEscape(out) +
           "</ns1:out></ns1:" + method + "Response></soap:Body></soap:Envelope>";
}

std::string soapFault(const std::string& code, const std::string& message) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<soap:Body><soap:Fault><faultcode>" +
           code + "</faultcode><faultstring>" + xmlEscape(message) +
           "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}

}  // namespace platform_server
