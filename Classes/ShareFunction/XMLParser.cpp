/*
 * Feeds XML bytes, given directly or fetched from an address, to a parser that reports back to
 * this object. Both ways end in parseXMLFileWithData, and the fetch blocks the calling thread
 * until the contents are there.
 */
#include "Classes/ShareFunction/XMLParser.h"

#include <fstream>
#include <sstream>

#include "Platform/Net/HttpClient.h"

void XMLParser::parseXMLFileWithData(std::string_view data, std::optional<ns::XmlError>* parseError) {
    ns::XmlParser parser(*this);
    if (!parser.parse(data) && parseError && parser.error()) *parseError = parser.error();
}

void XMLParser::parseXMLFileAtURL(const std::string& url, std::optional<ns::XmlError>* parseError) {
    std::string data;
    if (url.rfind("file://", 0) == 0) {
        std::ifstream in(url.substr(7), std::ios::binary);
        if (!in) return;
        std::ostringstream s;
        s << in.rdbuf();
        data = s.str();
    } else if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
        net::HttpRequest request;
        request.url = url;
        net::HttpResult result = net::HttpClient::send(request);
        if (!result.completed()) return;
        data = std::move(result.response->body);
    } else {
        return;
    }
    parseXMLFileWithData(data, parseError);
}
