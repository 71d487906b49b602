#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/XmlParser.h"

// Base of the event-driven readers: it parses bytes with itself as the reader's delegate.
class XMLParser : public ns::XmlParserDelegate {
public:
    // When the document has an error and parseError is given, the error is stored there;
    // otherwise parseError is left as it was.
    void parseXMLFileWithData(std::string_view data, std::optional<ns::XmlError>* parseError = nullptr);
    // The same with the contents of a "file://", "http://" or "https://" address; an address that
    // cannot be read is not parsed at all.
    void parseXMLFileAtURL(const std::string& url, std::optional<ns::XmlError>* parseError = nullptr);
};
