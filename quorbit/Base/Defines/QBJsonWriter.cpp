#include "quorbit/Base/Defines/QBJsonWriter.h"

namespace quorbit {

std::string QBJsonWriter::write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace quorbit
