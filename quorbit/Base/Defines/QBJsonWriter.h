// A compact JSON writer (RapidJSON's default writer on a 256-byte string buffer, nesting 32)
// that keeps the logical AND of every call, so a record can tell whether its whole text is good.
// The writer refuses only a double that is not finite.
#pragma once

#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace quorbit {

class QBJsonWriter {
public:
    QBJsonWriter() : _writer(_buffer) {}

    QBJsonWriter& startObject() { return keep(_writer.StartObject()); }
    QBJsonWriter& endObject() { return keep(_writer.EndObject()); }
    QBJsonWriter& startArray() { return keep(_writer.StartArray()); }
    QBJsonWriter& endArray() { return keep(_writer.EndArray()); }
    QBJsonWriter& key(const char* name) { return keep(_writer.Key(name)); }
    QBJsonWriter& string(const std::string& text) {
        return keep(_writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size())));
    }
    QBJsonWriter& integer(int value) { return keep(_writer.Int(value)); }
    QBJsonWriter& number(double value) { return keep(_writer.Double(value)); }
    QBJsonWriter& boolean(bool value) { return keep(_writer.Bool(value)); }

    bool ok() const { return _ok; }
    std::string text() const { return std::string(_buffer.GetString(), _buffer.GetSize()); }

    // The value written back as compact JSON (the response readers hand each "apps" element to an
    // item reader this way).
    static std::string write(const rapidjson::Value& value);

private:
    QBJsonWriter& keep(bool result) {
        _ok = _ok && result;
        return *this;
    }

    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer;
    bool _ok = true;
};

} // namespace quorbit
