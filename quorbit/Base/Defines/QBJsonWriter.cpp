#include "quorbit/Base/Defines/QBJsonWriter.h"

#include <vector>

namespace quorbit {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A scalar as Value::Accept writes it; false for an object or an array.
bool writeScalar(Writer& writer, const rapidjson::Value& v) {
    switch (v.GetType()) {
    case rapidjson::kNullType: writer.Null(); return true;
    case rapidjson::kFalseType: writer.Bool(false); return true;
    case rapidjson::kTrueType: writer.Bool(true); return true;
    case rapidjson::kStringType: writer.String(v.GetString(), v.GetStringLength()); return true;
    case rapidjson::kNumberType:
        if (v.IsDouble())
            writer.Double(v.GetDouble());
        else if (v.IsInt())
            writer.Int(v.GetInt());
        else if (v.IsUint())
            writer.Uint(v.GetUint());
        else if (v.IsInt64())
            writer.Int64(v.GetInt64());
        else
            writer.Uint64(v.GetUint64());
        return true;
    default: return false;
    }
}

} // namespace

std::string QBJsonWriter::write(const rapidjson::Value& value) {
    // The same text as Value::Accept, but walked with a stack of its own: an answer may nest
    // deeper than the thread's stack would allow a recursive walk.
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    struct Open {
        const rapidjson::Value* value;
        rapidjson::SizeType next;
    };
    std::vector<Open> open;
    auto start = [&](const rapidjson::Value& v) {
        if (writeScalar(writer, v)) return;
        if (v.IsObject())
            writer.StartObject();
        else
            writer.StartArray();
        open.push_back({&v, 0});
    };
    start(value);
    while (!open.empty()) {
        const rapidjson::Value& v = *open.back().value;
        const rapidjson::SizeType index = open.back().next++;
        if (v.IsObject()) {
            if (index == v.MemberCount()) {
                writer.EndObject();
                open.pop_back();
                continue;
            }
            const auto member = v.MemberBegin() + index;
            writer.Key(member->name.GetString(), member->name.GetStringLength());
            start(member->value);
        } else {
            if (index == v.Size()) {
                writer.EndArray();
                open.pop_back();
                continue;
            }
            start(v[index]);
        }
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace quorbit
