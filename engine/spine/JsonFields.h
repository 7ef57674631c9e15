// Typed reads of JSON members for the skeleton loader. A member that is absent gives the
// default; one of the wrong type records an error (the first one wins) and gives the
// default too, so a reader can go on and check failed() where it suits it.
#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Color.h"

namespace engine::spine {

class JsonFields {
public:
    using Value = rapidjson::Value;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Always returns false, for `return fields.fail(...)`.
    bool fail(const std::string& why);

    const Value* member(const Value& object, const char* key) const;
    float number(const Value& object, const char* key, float fallback, const std::string& where);
    int integer(const Value& object, const char* key, int fallback, const std::string& where);
    bool boolean(const Value& object, const char* key, bool fallback, const std::string& where);
    std::string string(const Value& object, const char* key, const std::string& fallback, const std::string& where);
    // Absent or null: nullopt.
    std::optional<std::string> optionalString(const Value& object, const char* key, const std::string& where);
    // Null when absent; records an error when present with another type.
    const Value* array(const Value& object, const char* key, const std::string& where);
    const Value* object(const Value& object, const char* key, const std::string& where);
    Color4F color(const Value& object, const char* key, const Color4F& fallback, const std::string& where);

    // A JSON number as a float, clamped into float's range (NaN cannot come from JSON).
    static float toFloat(double v);
    // "RRGGBBAA" or "RRGGBB".
    static bool parseColor(const std::string& hex, Color4F& out);

private:
    std::string error_;
};

} // namespace engine::spine
