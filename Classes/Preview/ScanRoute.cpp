#include "Classes/Preview/ScanRoute.h"

#include "Classes/ShareFunction/PlainName.h"

namespace {

// The text between the end of the first `start` and the first `end` after it (or the text's end).
std::string appIdAfter(const std::string& text, size_t markerAt, const std::string& start,
                       const std::string& end) {
    const size_t from = markerAt + start.size();
    const size_t to = text.find(end, from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace

ScanRoute ScanRoute::of(const std::string& text) {
    ScanRoute r;
    if (text.starts_with("http://")) {
        static const std::string kTemplate = "templateId=", kPageJson = "getMobilePageJson?",
                                 kSoftware = "software_two.action?id=", kApp = "/app/";
        if (auto at = text.find(kTemplate); at != std::string::npos) {
            r.kind = at + kTemplate.size() < text.size() ? Template : LinkDialog;
            return r;
        }
        if (text.find(kPageJson) != std::string::npos) {
            r.kind = Template;
            return r;
        }
        if (auto at = text.find(kSoftware); at != std::string::npos)
            r.appId = appIdAfter(text, at, kSoftware, "&f=");
        else if (auto at2 = text.find(kApp); at2 != std::string::npos)
            r.appId = appIdAfter(text, at2, kApp, ".html");
        else {
            r.kind = LinkDialog;
            return r;
        }
        // The app id becomes a folder name: anything but a plain name counts as none.
        if (!PlainName::isPlain(r.appId)) r.appId.clear();
        r.kind = r.appId.empty() ? Nothing : AppDetails;
        return r;
    }
    r.kind = text.starts_with("itms-services:") ? System : Text;
    return r;
}
