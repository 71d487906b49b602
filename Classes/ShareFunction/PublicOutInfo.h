#pragma once

#include <optional>
#include <string>

#include "Classes/ShareFunction/XMLParser.h"

// Reads a SOAP reply and keeps the text of its "ns1:out" element: the service's reply JSON.
class PublicOutInfo : public XMLParser {
public:
    // The collected text; empty when the reply holds no complete "ns1:out" element.
    const std::string& info() const { return info_; }
    void setInfo(std::string info) { info_ = std::move(info); }
    // The text being collected while inside "ns1:out"; absent outside it.
    const std::optional<std::string>& contentOfCurrentElement() const { return contentOfCurrentElement_; }

    void parserDidStartDocument() override;
    void didStartElement(const std::string& elementName, const std::string& qualifiedName,
                         const Attributes& attributes) override;
    void foundCharacters(std::string_view characters) override;
    void didEndElement(const std::string& elementName, const std::string& qualifiedName) override;

private:
    std::string info_;
    std::optional<std::string> contentOfCurrentElement_;
};
