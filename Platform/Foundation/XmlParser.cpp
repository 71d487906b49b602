#include "Platform/Foundation/XmlParser.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>

#include "Platform/Foundation/XmlLibrary.h"

namespace ns {

namespace {

struct State {
    XmlParserDelegate& delegate;
    std::optional<XmlError> error;
    // Set by the thread's generic channel: a failure outside the parser's own reports.
    bool genericError = false;
};

State& stateOf(void* user) {
    return *static_cast<State*>(user);
}
// After an error the parser stops: no event reaches the delegate any more.
XmlParserDelegate* live(void* user) {
    State& state = stateOf(user);
    return state.error ? nullptr : &state.delegate;
}

std::string text(const xmlChar* s) {
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Namespace processing is off for the delegate: names are given as written, prefix included.
std::string literalName(const xmlChar* prefix, const xmlChar* localName) {
    return prefix ? text(prefix) + ":" + text(localName) : text(localName);
}

void onStartDocument(void* user) {
    if (auto* d = live(user)) d->parserDidStartDocument();
}

void onEndDocument(void* user) {
    if (auto* d = live(user)) d->parserDidEndDocument();
}

void onStartElement(void* user, const xmlChar* localName, const xmlChar* prefix, const xmlChar*,
                    int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int,
                    const xmlChar** attributes) {
    auto* d = live(user);
    if (!d) return;
    XmlParserDelegate::Attributes list;
    // Namespace declarations are plain attributes when namespaces are not processed.
    for (int i = 0; i < nbNamespaces; ++i) {
        const xmlChar* p = namespaces[2 * i];
        list.emplace_back(p ? "xmlns:" + text(p) : std::string("xmlns"), text(namespaces[2 * i + 1]));
    }
    for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;  // local name, prefix, URI, value start, value end
        list.emplace_back(literalName(a[1], a[0]),
                          std::string(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3])));
    }
    d->didStartElement(literalName(prefix, localName), std::string(), list);
}

void onEndElement(void* user, const xmlChar* localName, const xmlChar* prefix, const xmlChar*) {
    if (auto* d = live(user)) d->didEndElement(literalName(prefix, localName), std::string());
}

void onCharacters(void* user, const xmlChar* ch, int len) {
    if (auto* d = live(user)) d->foundCharacters(std::string_view(reinterpret_cast<const char*>(ch), len));
}

void onCData(void* user, const xmlChar* ch, int len) {
    if (auto* d = live(user)) d->foundCDATA(std::string_view(reinterpret_cast<const char*>(ch), len));
}

// Only the predefined entities are known; every other reference stays unexpanded (and is an
// error of the document).
xmlEntityPtr onGetEntity(void*, const xmlChar* name) {
    return xmlGetPredefinedEntity(name);
}

// Errors come through the structured channel; the printf-style ones are silenced.
void silent(void*, const char*, ...) {}

// Errors without a parser context reach the generic channel: input that the converter could not
// read (the converter then stops, and for some cuts of the input the parser would take the
// converted part for the whole document), or the buffers running out.
void onGenericError(void* user, const char*, ...) {
    stateOf(user).genericError = true;
}

void onStructuredError(void* user, xmlErrorPtr err) {
    if (!err || err->level != XML_ERR_FATAL) return;
    State& state = stateOf(user);
    if (state.error) return;
    XmlError e;
    e.code = err->code;
    e.line = err->line;
    e.column = err->int2;
    e.message = text(reinterpret_cast<const xmlChar*>(err->message));
    while (!e.message.empty() && (e.message.back() == '\n' || e.message.back() == ' ')) e.message.pop_back();
    state.error = e;
    state.delegate.parseErrorOccurred(e);
}

xmlSAXHandler makeHandler() {
    xmlSAXHandler h{};
    h.initialized = XML_SAX2_MAGIC;
    h.startDocument = onStartDocument;
    h.endDocument = onEndDocument;
    h.startElementNs = onStartElement;
    h.endElementNs = onEndElement;
    h.characters = onCharacters;
    h.cdataBlock = onCData;
    h.getEntity = onGetEntity;
    h.warning = silent;
    h.error = silent;
    h.fatalError = silent;
    h.serror = onStructuredError;
    return h;
}

}  // namespace

bool XmlParser::parse(std::string_view data) {
    return parse(std::vector<std::string_view>{data});
}

bool XmlParser::parse(const std::vector<std::string_view>& pieces) {
    error_.reset();
    State state{delegate_, std::nullopt};
    xmlSAXHandler handler = makeHandler();
    // The callbacks get the state, never the context: the parser then has no fallback of its own
    // for looking up declared entities.
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&handler, &state, nullptr, 0, nullptr);
    if (!ctxt) {
        error_ = XmlError{XML_ERR_NO_MEMORY, 0, 0, "cannot create the parser"};
        return false;
    }
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
    // Some failures (an encoding that cannot be converted) are only printed through the thread's
    // generic channel; take it over for this parse and report them here.
    const xmlGenericErrorFunc savedChannel = xmlGenericError;
    void* const savedContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(&state, onGenericError);
    auto fail = [&](int code, const char* message) {
        if (state.error) return;
        state.error =
            XmlError{code, ctxt->input ? ctxt->input->line : 0, ctxt->input ? ctxt->input->col : 0, message};
        delegate_.parseErrorOccurred(*state.error);
    };
    auto feed = [&](const char* data, int size, int terminate) {
        int rc = xmlParseChunk(ctxt, data, size, terminate);
        if (rc == XML_ERR_INVALID_ENCODING) fail(rc, "the document's encoding cannot be read");
        if (state.genericError) fail(XML_ERR_INTERNAL_ERROR, "the document's bytes could not be read");
        if (ctxt->disableSAX && !state.error) fail(rc ? rc : XML_ERR_INTERNAL_ERROR, "the parser stopped");
    };

    for (std::string_view piece : pieces) {
        while (!piece.empty() && !state.error) {
            size_t n = std::min<size_t>(piece.size(), INT_MAX / 2);
            feed(piece.data(), static_cast<int>(n), 0);
            piece.remove_prefix(n);
        }
        if (state.error) break;
    }
    if (!state.error) feed(nullptr, 0, 1);
    xmlSetGenericErrorFunc(savedContext, savedChannel);

    if (!ctxt->wellFormed) {
        const xmlError* last = xmlCtxtGetLastError(ctxt);
        fail(last ? last->code : XML_ERR_INTERNAL_ERROR, "the document is not well-formed");
    }
    const bool wellFormed = !state.error;
    error_ = state.error;
    // Declarations in a document type are kept by the parser in a document of its own.
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
    return wellFormed;
}

}  // namespace ns
