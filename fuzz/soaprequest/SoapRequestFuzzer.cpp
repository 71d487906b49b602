// Feeds arbitrary bytes to the platform server's readers of outside input: as a request body to the
// SOAP request reader, whose call must then name a method and whose reply and fault envelopes are
// written for it, and as a whole request to the reader of recorded requests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PlatformServer/RecordedRequest.h"
#include "PlatformServer/Soap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto call = platform_server::parseSoapCall(bytes)) {
        if (call->method.empty()) std::abort();
        std::string out;
        for (const auto& [name, text] : call->parameters) out += name + "=" + text;
        platform_server::soapReply(call->method, call->nameSpace, out);
        platform_server::soapFault("soap:Client", "Invalid method name: " + call->method);
    }

    const auto request = platform_server::RecordedRequest::fromRaw(std::string(bytes));
    if (request.raw != bytes || !bytes.ends_with(request.body)) std::abort();
    platform_server::headerFields(bytes);
    return 0;
}
