// Routes arbitrary text as the code scanner does and keeps it in the scan history when the scanner
// would. Checks: only http addresses lead to the platform or a page template, an app id handed on
// is a plain name, and the history read back holds the earlier entry and the new one as scanned.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Preview/CodeScanHistory.h"
#include "Classes/Preview/ScanRoute.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"

namespace {

const std::string kEarlier = "http://127.0.0.1/earlier?templateId=7";

void checkRoute(const std::string& text, const ScanRoute& route) {
    const bool http = text.starts_with("http://");
    switch (route.kind) {
        case ScanRoute::AppDetails:
            if (!http || route.appId.empty() || !PlainName::isPlain(route.appId)) std::abort();
            break;
        case ScanRoute::Template:
        case ScanRoute::LinkDialog:
        case ScanRoute::Nothing:
            if (!http || !route.appId.empty()) std::abort();
            break;
        case ScanRoute::System:
            if (!text.starts_with("itms-services:")) std::abort();
            break;
        case ScanRoute::Text:
            if (http) std::abort();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/lumora-fuzz-scantext-XXXXXX";
    if (!mkdtemp(pattern) || !ns::Sandbox::setHome(pattern)) std::abort();
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ScanRoute route = ScanRoute::of(text);
    checkRoute(text, route);

    ns::Dictionary earlier;
    earlier.set("title", "earlier");
    earlier.set("url", kEarlier);
    earlier.set("time", "2026-12-01 12:00:00");
    if (!CodeScanHistory::writeCacheToFile(ns::Array{ns::Value(std::move(earlier))})) std::abort();
    if (route.recordsPlainEntry()) CodeScanHistory::addToHistory(text);
    const ns::Array entries = CodeScanHistory::readCacheFromFile();
    if (entries.empty() || entries.back()["url"].string() != kEarlier) std::abort();
    if (entries.size() > 2 || (entries.size() == 2 && entries.front()["url"].string() != text)) std::abort();

    return 0;
}
