#include "engine/spine/JsonFields.h"

#include <cfloat>
#include <cmath>

namespace engine::spine {

bool JsonFields::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

const JsonFields::Value* JsonFields::member(const Value& object, const char* key) const {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

float JsonFields::toFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

float JsonFields::number(const Value& object, const char* key, float fallback, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return fallback;
    if (!v->IsNumber()) {
        fail(where + ": '" + key + "' is not a number");
        return fallback;
    }
    return toFloat(v->GetDouble());
}

int JsonFields::integer(const Value& object, const char* key, int fallback, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return fallback;
    if (v->IsInt()) return v->GetInt();
    if (v->IsNumber()) {
        double d = v->GetDouble();
        if (d >= -2147483648.0 && d <= 2147483647.0 && std::floor(d) == d) return static_cast<int>(d);
    }
    fail(where + ": '" + key + "' is not an integer");
    return fallback;
}

bool JsonFields::boolean(const Value& object, const char* key, bool fallback, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return fallback;
    if (!v->IsBool()) {
        fail(where + ": '" + key + "' is not true or false");
        return fallback;
    }
    return v->GetBool();
}

std::string JsonFields::string(const Value& object, const char* key, const std::string& fallback,
                               const std::string& where) {
    const Value* v = member(object, key);
    if (!v || v->IsNull()) return fallback;
    if (!v->IsString()) {
        fail(where + ": '" + key + "' is not a string");
        return fallback;
    }
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<std::string> JsonFields::optionalString(const Value& object, const char* key,
                                                      const std::string& where) {
    const Value* v = member(object, key);
    if (!v || v->IsNull()) return std::nullopt;
    if (!v->IsString()) {
        fail(where + ": '" + key + "' is not a string");
        return std::nullopt;
    }
    return std::string(v->GetString(), v->GetStringLength());
}

const JsonFields::Value* JsonFields::array(const Value& object, const char* key, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return nullptr;
    if (!v->IsArray()) {
        fail(where + ": '" + key + "' is not a list");
        return nullptr;
    }
    return v;
}

const JsonFields::Value* JsonFields::object(const Value& object, const char* key, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return nullptr;
    if (!v->IsObject()) {
        fail(where + ": '" + key + "' is not an object");
        return nullptr;
    }
    return v;
}

Color4F JsonFields::color(const Value& object, const char* key, const Color4F& fallback, const std::string& where) {
    const Value* v = member(object, key);
    if (!v) return fallback;
    Color4F c;
    if (!v->IsString() || !parseColor(v->GetString(), c)) {
        fail(where + ": '" + key + "' is not a colour");
        return fallback;
    }
    return c;
}

bool JsonFields::parseColor(const std::string& hex, Color4F& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = hex[k];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return false;
            value = value * 16 + digit;
        }
        channels[i / 2] = static_cast<float>(value) / 255.f;
    }
    out = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace engine::spine
