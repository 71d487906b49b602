#pragma once

#include <memory>
#include <string>

// The error domain of every ZRJSON failure.
inline constexpr const char* ZRJSONErrorDomain = "ZRJSONErrorDomain";

// A failure of the JSON reader or writer: a code, a description text and, for a failure that
// wraps another (a bad value inside an array, say), the error it wraps.
class ZRJSONError {
public:
    ZRJSONError() = default;
    ZRJSONError(int code, std::string description, std::shared_ptr<const ZRJSONError> underlying = nullptr)
        : code_(code), description_(std::move(description)), underlying_(std::move(underlying)) {}

    std::string domain() const { return ZRJSONErrorDomain; }
    int code() const { return code_; }
    const std::string& localizedDescription() const { return description_; }
    // The wrapped cause, or null for an innermost error.
    const std::shared_ptr<const ZRJSONError>& underlyingError() const { return underlying_; }

private:
    int code_ = 0;
    std::string description_;
    std::shared_ptr<const ZRJSONError> underlying_;
};
