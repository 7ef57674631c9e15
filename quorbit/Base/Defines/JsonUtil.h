// Typed value getters by JSON Pointer (RFC 6901, such as "/package") over a parsed document.
// Each throws std::runtime_error with "Deserialize Error: \"<path>\" ..." when the value is
// missing or of the wrong kind; the record readers catch it and report it.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace quorbit {

class JsonUtil {
public:
    // A string; its text up to the first NUL.
    static std::string stringValue(const std::string& path, const rapidjson::Value& document);
    // A number written without fraction or exponent that fits a signed 32-bit integer.
    static int intValue(const std::string& path, const rapidjson::Value& document);
    // A number written with a fraction or an exponent, or a 32-bit integer as above.
    static double doubleValue(const std::string& path, const rapidjson::Value& document);
    // A time in seconds: what doubleValue accepts, and also whole seconds beyond 32 bits (past
    // January 2038) up to kMaxIntegerSeconds. A larger integer can only be milliseconds and is
    // rejected as doubleValue rejects it.
    static double secondsValue(const std::string& path, const rapidjson::Value& document);

    // 99,999,999,999 s is in the year 5138; as milliseconds it would be 1973, so every larger
    // whole number a server sends as a time is a count of milliseconds.
    static constexpr int64_t kMaxIntegerSeconds = 99999999999LL;
};

} // namespace quorbit
