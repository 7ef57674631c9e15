#include "engine/platform/UserDefaultFile.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/platform/Base64.h"

namespace engine {

namespace {

constexpr const char* kRoot = "userDefault";

const char* typeName(Value::Type type) {
    switch (type) {
    case Value::Type::BOOLEAN: return "bool";
    case Value::Type::INTEGER: return "int";
    case Value::Type::FLOAT: return "float";
    case Value::Type::DOUBLE: return "double";
    case Value::Type::STRING: return "string";
    default: return nullptr;
    }
}

// Shortest text that reads back to the same number.
template <typename T>
std::string numberText(T v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// XML cannot carry control characters (and folds "\r" into "\n"); such text, as well as a
// NUL inside a string, is stored in base64 instead.
bool needsBase64(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return true;
    return false;
}

// Writes `text` as attribute `name`, or as `name64` in base64 when it needs that.
void putText(pugi::xml_node& node, const char* name, const std::string& text) {
    if (needsBase64(text)) node.append_attribute((std::string(name) + "64").c_str()) = Base64::encode(text).c_str();
    else node.append_attribute(name) = text.c_str();
}

bool getText(const pugi::xml_node& node, const char* name, std::string& text) {
    if (pugi::xml_attribute plain = node.attribute(name)) {
        text = plain.value();
        return true;
    }
    pugi::xml_attribute packed = node.attribute((std::string(name) + "64").c_str());
    return packed && Base64::decode(packed.value(), text);
}

// Reads one <entry>; false when its type or text is not understood.
bool readEntry(const pugi::xml_node& entry, std::string& key, Value& value) {
    if (std::strcmp(entry.name(), "entry") != 0 || !getText(entry, "key", key)) return false;
    std::string type = entry.attribute("type").value();
    std::string text;
    if (type == "string") {
        if (!getText(entry, "value", text)) return false;
        value = Value(text);
        return true;
    }
    text = entry.attribute("value").value();
    if (type == "bool") {
        if (text != "true" && text != "false") return false;
        value = Value(text == "true");
        return true;
    }
    if (type == "int") {
        int v = 0;
        if (!parseNumber(text, v)) return false;
        value = Value(v);
        return true;
    }
    if (type == "float") {
        float v = 0;
        if (!parseNumber(text, v)) return false;
        value = Value(v);
        return true;
    }
    if (type == "double") {
        double v = 0;
        if (!parseNumber(text, v)) return false;
        value = Value(v);
        return true;
    }
    return false;
}

std::string serializeValues(const ValueMap& values) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, value] : values) {
        const char* type = typeName(value.getType());
        if (!type) continue;
        pugi::xml_node entry = root.append_child("entry");
        putText(entry, "key", key);
        entry.append_attribute("type") = type;
        std::string text;
        switch (value.getType()) {
        case Value::Type::BOOLEAN: text = value.asBool() ? "true" : "false"; break;
        case Value::Type::INTEGER: text = numberText(value.asInt()); break;
        case Value::Type::FLOAT: text = numberText(value.asFloat()); break;
        case Value::Type::DOUBLE: text = numberText(value.asDouble()); break;
        default: text = value.asString(); break;
        }
        // An attribute keeps spaces and line breaks exactly (pugixml escapes them).
        putText(entry, "value", text);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace

UserDefaultFile::Parse UserDefaultFile::parse(const std::string& text, ValueMap& values) {
    values.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child(kRoot);
    if (!result || !root) return Parse::Unreadable;
    bool skipped = false;
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        std::string key;
        Value value;
        if (readEntry(entry, key, value)) values[key] = std::move(value);
        else skipped = true;
    }
    return skipped ? Parse::Partial : Parse::Whole;
}

std::string UserDefaultFile::serialize(const ValueMap& values) { return serializeValues(values); }

} // namespace engine
