#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ns {

struct XmlError {
    int code = 0;
    int line = 0;
    int column = 0;
    std::string message;
};

// Receives the events of an XmlParser. Every member is optional.
class XmlParserDelegate {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    virtual ~XmlParserDelegate() = default;
    virtual void parserDidStartDocument() {}
    virtual void parserDidEndDocument() {}
    // Namespace processing is off: elementName is the literal tag name with its prefix ("ns1:out")
    // and qualifiedName is empty.
    virtual void didStartElement(const std::string& elementName, const std::string& qualifiedName,
                                 const Attributes& attributes) {}
    virtual void didEndElement(const std::string& elementName, const std::string& qualifiedName) {}
    // Character data, with the predefined entities and character references already replaced.
    // One run of text may arrive in several pieces.
    virtual void foundCharacters(std::string_view characters) {}
    virtual void foundCDATA(std::string_view block) {}
    // The first fatal error; no event follows it.
    virtual void parseErrorOccurred(const XmlError& error) {}
};

// Event-driven XML reader. Namespace processing is off, nothing is fetched from the network,
// no DTD is loaded and no entity other than the predefined ones is expanded.
class XmlParser {
public:
    explicit XmlParser(XmlParserDelegate& delegate) : delegate_(delegate) {}

    // Parses a whole document. Returns false when it is not well-formed.
    bool parse(std::string_view data);
    // Parses a document delivered in pieces (in order); the last piece is the end of the document.
    bool parse(const std::vector<std::string_view>& pieces);

    const std::optional<XmlError>& error() const { return error_; }

private:
    XmlParserDelegate& delegate_;
    std::optional<XmlError> error_;
};

}  // namespace ns
