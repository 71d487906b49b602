/*
 * Collects the text of one element from the parser's callbacks: the start tag opens an empty
 * buffer, character runs are appended, and the end tag moves the result into info_ and closes the
 * buffer.
 */
#include "Classes/ShareFunction/PublicOutInfo.h"

namespace {
const std::string& nameOf(const std::string& elementName, const std::string& qualifiedName) {
    return qualifiedName.empty() ? elementName : qualifiedName;
}
const char* const kOut = "ns1:out";
}  // namespace

void PublicOutInfo::parserDidStartDocument() {
    info_.clear();
}

void PublicOutInfo::didStartElement(const std::string& elementName, const std::string& qualifiedName,
                                    const Attributes&) {
    if (nameOf(elementName, qualifiedName) == kOut) contentOfCurrentElement_ = std::string();
}

void PublicOutInfo::foundCharacters(std::string_view characters) {
    // Appends because a parser may deliver one text in several runs; outside the element there is
    // no buffer and the run is dropped.
    if (contentOfCurrentElement_) contentOfCurrentElement_->append(characters);
}

void PublicOutInfo::didEndElement(const std::string& elementName, const std::string& qualifiedName) {
    if (nameOf(elementName, qualifiedName) != kOut) return;
    info_ = contentOfCurrentElement_.value_or(std::string());
    contentOfCurrentElement_.reset();
}
