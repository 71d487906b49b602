/*
 * Posts a JSON body from a worker and reports the end to a delegate on the main thread. Settings
 * and request are prepared on the calling thread and copied into the worker, so later changes to
 * the settings do not affect a request under way.
 */
#include "Classes/Shop/JsonActionRequest.h"

#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"

bool JsonActionRequest::send(const std::string& action, const ns::Value& body, int tag,
                             std::weak_ptr<JsonActionDelegate> delegate) {
    if (!body.isDictionary()) return false;
    ZRJSON writer;
    writer.setHumanReadable(true);
    auto text = writer.stringWithObject(body);
    if (!text) return false;
    const ServiceSettings settings = ServiceSettings::current();
    net::HttpRequest request;
    request.method = "POST";
    request.url = settings.serviceBaseUrl + action;
    request.headers = {{"Content-Type", "application/json;encoding=utf-8"}, {"Accept", "application/json"}};
    request.body = *text;
    request.timeout = settings.requestTimeout;
    ns::RunLoop::main().detach([request, action, tag, delegate] {
        const net::HttpResult result = net::HttpClient::send(request);
        auto sent = std::make_shared<JsonActionRequest>();
        sent->action_ = action;
        sent->tag_ = tag;
        // Only status 200 counts as answered. A 200 whose body holds no JSON object still ends in
        // requestFinished, with an empty dictionary, so the delegate must check the fields it
        // needs.
        const bool answered = result.completed() && result.response->status == 200;
        if (answered) {
            auto reply = JSONValue(result.response->text().value_or(""));
            sent->reply_ = reply && reply->isDictionary() ? *reply : ns::Value(ns::Dictionary{});
        }
        ns::RunLoop::main().post([sent, answered, delegate] {
            // The lock keeps the delegate alive during the call; if it has already gone, the
            // outcome is dropped.
            auto listener = delegate.lock();
            if (!listener) return;
            if (answered)
                listener->requestFinished(*sent);
            else
                listener->requestFailed(*sent);
        });
    });
    // True means that the request was started, not that it succeeded.
    return true;
}
