#pragma once

#include <memory>
#include <string>
#include <utility>

// The error domain of every ZRJSON failure.
inline constexpr const char* ZRJSONErrorDomain = "ZRJSONErrorDomain";

// A failure of the JSON reader or writer: a code, a description text and, for a failure that
// wraps another (a bad value inside an array, say), the error it wraps.
class ZRJSONError {
public:
    ZRJSONError() = default;
    ZRJSONError(int code, std::string description, std::shared_ptr<ZRJSONError> underlying = nullptr)
        : code_(code), description_(std::move(description)), underlying_(std::move(underlying)) {}
    ZRJSONError(const ZRJSONError&) = default;
    ZRJSONError(ZRJSONError&&) noexcept = default;
    // The replaced error goes with other, through the destructor.
    ZRJSONError& operator=(ZRJSONError other) noexcept {
        std::swap(code_, other.code_);
        description_.swap(other.description_);
        underlying_.swap(other.underlying_);
        return *this;
    }
    // A failure deep inside nested input has a chain of causes as long as the nesting: the chain
    // goes one link at a time rather than one call per link.
    ~ZRJSONError() {
        std::shared_ptr<ZRJSONError> cause = std::move(underlying_);
        while (cause && cause.use_count() == 1) cause = std::move(cause->underlying_);
    }

    std::string domain() const { return ZRJSONErrorDomain; }
    int code() const { return code_; }
    const std::string& localizedDescription() const { return description_; }
    // The wrapped cause, or null for an innermost error.
    std::shared_ptr<const ZRJSONError> underlyingError() const { return underlying_; }

private:
    int code_ = 0;
    std::string description_;
    std::shared_ptr<ZRJSONError> underlying_;
};
