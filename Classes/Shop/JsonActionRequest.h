#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

class JsonActionRequest;

// Who hears how an action request ended, on the main thread.
class JsonActionDelegate {
public:
    virtual ~JsonActionDelegate() = default;
    virtual void requestFinished(const JsonActionRequest& request) = 0;
    virtual void requestFailed(const JsonActionRequest& request) = 0;
};

// A plain JSON action of the platform ("apliay_sign.action"): a POST of a JSON object to the service
// base URL followed by the action, sent on a worker; its end is told to the delegate on the main
// thread. The tag tells the delegate's requests apart.
class JsonActionRequest {
public:
    // 10 sign, 11 payment confirmation, 12 order deletion.
    enum Tag { Sign = 10, Confirm = 11, Delete = 12 };

    // Sends it; false, with nothing sent, when the body cannot be written as a JSON object.
    static bool send(const std::string& action, const ns::Value& body, int tag,
                     std::weak_ptr<JsonActionDelegate> delegate);

    int tag() const { return tag_; }
    const std::string& action() const { return action_; }
    // The reply body: its JSON object, an empty one when the body holds none.
    const ns::Value& reply() const { return reply_; }

private:
    std::string action_;
    int tag_ = 0;
    ns::Value reply_;
};
