#include "engine/platform/UserDefault.h"

#include <charconv>
#include <cstring>
#include <dirent.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kStoreFolder = ".store/";
constexpr const char* kStoreFile = "UserDefault.xml";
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

std::string serialize(const ValueMap& values) {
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

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Moves an unreadable store out of the way without overwriting an earlier one.
void keepAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; pathExists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0)
        log("UserDefault: store \"%s\" is damaged; kept as \"%s\"", path.c_str(), aside.c_str());
    else
        log("UserDefault: store \"%s\" is damaged and could not be moved aside", path.c_str());
}

// A crash between writing and renaming leaves a temporary file; it never holds the only copy
// of a flushed value, so it is dropped.
void removeLeftovers(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string folder = path.substr(0, slash + 1);
    std::string prefix = AtomicFile::tempPrefix(path).substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* item = ::readdir(dir)) {
        if (std::strncmp(item->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlink((folder + item->d_name).c_str());
    }
    ::closedir(dir);
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getStoreFilePath() {
    return FileUtils::getInstance()->getWritablePath() + kStoreFolder + kStoreFile;
}

void UserDefault::ensureLoaded() {
    if (!loaded_) load();
}

void UserDefault::load() {
    loaded_ = true;
    values_.clear();
    filePath_ = getStoreFilePath();
    removeLeftovers(filePath_);
    if (!pathExists(filePath_)) return;

    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(filePath_.c_str());
    pugi::xml_node root = doc.child(kRoot);
    if (!result || !root) {
        keepAside(filePath_);
        return;
    }
    bool damaged = false;
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        std::string key;
        Value value;
        if (readEntry(entry, key, value)) values_[key] = std::move(value);
        else damaged = true;
    }
    // Keep what could be read; the whole file goes aside so nothing unreadable is lost.
    if (damaged) keepAside(filePath_);
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    load();
}

void UserDefault::setWriteHook(AtomicFile::Hook hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

bool UserDefault::writeLocked() {
    size_t slash = filePath_.find_last_of('/');
    if (!FileUtils::getInstance()->createDirectory(filePath_.substr(0, slash + 1))) {
        log("UserDefault: cannot create the store folder for \"%s\"", filePath_.c_str());
        return false;
    }
    std::string text = serialize(values_);
    if (!AtomicFile::write(filePath_, text.data(), text.size(), hook_)) {
        log("UserDefault: could not write \"%s\"", filePath_.c_str());
        return false;
    }
    return true;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return writeLocked();
}

const Value* UserDefault::find(const char* key) {
    if (!key) return nullptr;
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const char* key, Value value) {
    if (!key) {
        log("UserDefault: set with a null key ignored");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    values_[key] = std::move(value);
    writeLocked();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const char* key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, Value(value)); }

bool UserDefault::hasKey(const char* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    if (values_.erase(key) > 0) writeLocked();
}

} // namespace engine
