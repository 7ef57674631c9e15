#include "quorbit/Base/Defines/RespondItemClick.h"

#include <rapidjson/document.h>

#include "quorbit/Base/Defines/RespondJson.h"

namespace quorbit {

bool RespondItemClick::deserialize(const std::string& body) {
    if (body.empty()) return true;
    rapidjson::Document d;
    return RespondJson::open(body, d, "RespondItemClick");
}

} // namespace quorbit
