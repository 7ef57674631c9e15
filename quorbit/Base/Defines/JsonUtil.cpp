#include "quorbit/Base/Defines/JsonUtil.h"

#include <stdexcept>

#include <rapidjson/pointer.h>

namespace quorbit {
namespace {

const rapidjson::Value& lookUp(const std::string& path, const rapidjson::Value& document) {
    rapidjson::Pointer pointer(path.c_str(), path.size());
    const rapidjson::Value* value = pointer.IsValid() ? pointer.Get(document) : nullptr;
    if (!value) throw std::runtime_error("Deserialize Error: \"" + path + "\" is not found");
    return *value;
}

[[noreturn]] void wrongType(const std::string& path, const char* kind) {
    throw std::runtime_error("Deserialize Error: \"" + path + "\" value is not " + kind);
}

} // namespace

std::string JsonUtil::stringValue(const std::string& path, const rapidjson::Value& document) {
    const rapidjson::Value& value = lookUp(path, document);
    if (!value.IsString()) wrongType(path, "string");
    return std::string(value.GetString());
}

int JsonUtil::intValue(const std::string& path, const rapidjson::Value& document) {
    const rapidjson::Value& value = lookUp(path, document);
    if (!value.IsInt()) wrongType(path, "int");
    return value.GetInt();
}

double JsonUtil::doubleValue(const std::string& path, const rapidjson::Value& document) {
    const rapidjson::Value& value = lookUp(path, document);
    if (value.IsDouble()) return value.GetDouble();
    if (value.IsInt()) return static_cast<double>(value.GetInt());
    wrongType(path, "double");
}

double JsonUtil::secondsValue(const std::string& path, const rapidjson::Value& document) {
    const rapidjson::Value& value = lookUp(path, document);
    if (value.IsDouble()) return value.GetDouble();
    if (value.IsInt()) return static_cast<double>(value.GetInt());
    if (value.IsInt64() && value.GetInt64() > 0 && value.GetInt64() <= kMaxIntegerSeconds) {
        return static_cast<double>(value.GetInt64());
    }
    wrongType(path, "double");
}

} // namespace quorbit
