#include "engine/platform/PlistParser.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace engine {

namespace {

// Deep enough for any real document; stops a hostile one from exhausting the stack.
constexpr int kMaxDepth = 256;

std::string trimmed(const char* text) {
    std::string s = text;
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

bool parseInteger(const std::string& text, Value& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return false;
    if (v >= INT32_MIN && v <= INT32_MAX) out = Value(static_cast<int>(v));
    else out = Value(v);
    return true;
}

bool parseReal(const std::string& text, Value& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return false;
    out = Value(v);
    return true;
}

class Reader {
public:
    std::string error;

    bool read(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, out, depth);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            out = Value(std::string(node.child_value()));
            return true;
        }
        if (std::strcmp(name, "data") == 0) {
            std::string packed;
            for (const char* p = node.child_value(); *p; ++p)
                if (!std::strchr(" \t\r\n", *p)) packed += *p;
            out = Value(std::move(packed));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            if (!parseInteger(trimmed(node.child_value()), out))
                return fail("bad integer \"" + std::string(node.child_value()) + "\"");
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            if (!parseReal(trimmed(node.child_value()), out))
                return fail("bad real \"" + std::string(node.child_value()) + "\"");
            return true;
        }
        if (std::strcmp(name, "true") == 0) { out = Value(true); return true; }
        if (std::strcmp(name, "false") == 0) { out = Value(false); return true; }
        return fail("unknown element <" + std::string(name) + ">");
    }

private:
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail("expected <key> in <dict>, found <" + std::string(child.name()) + ">");
            std::string key = child.child_value();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key \"" + key + "\" has no value");
            Value value;
            if (!read(valueNode, value, depth + 1)) return false;
            map[key] = std::move(value);
            child = valueNode;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value value;
            if (!read(child, value, depth + 1)) return false;
            vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
        return true;
    }
};

} // namespace

bool PlistParser::parse(const char* data, size_t size, Value& root, std::string& error) {
    root = Value();
    pugi::xml_document doc;
    // No entity expansion beyond XML's own five; DOCTYPE is skipped, never fetched.
    pugi::xml_parse_result result = doc.load_buffer(data, size, pugi::parse_default);
    if (!result) {
        error = std::string("XML error: ") + result.description() + " at offset " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node top = doc.document_element();
    if (!top) {
        error = "no top-level element";
        return false;
    }
    // The usual wrapper is <plist version="1.0">; a bare <dict> or <array> is accepted too.
    if (std::strcmp(top.name(), "plist") == 0) {
        pugi::xml_node inner = top.first_child();
        while (inner && inner.type() != pugi::node_element) inner = inner.next_sibling();
        if (!inner) {
            error = "empty <plist>";
            return false;
        }
        top = inner;
    }
    Reader reader;
    Value value;
    if (!reader.read(top, value, 0)) {
        error = reader.error;
        return false;
    }
    root = std::move(value);
    return true;
}

} // namespace engine
