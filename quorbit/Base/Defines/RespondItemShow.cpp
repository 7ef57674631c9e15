#include "quorbit/Base/Defines/RespondItemShow.h"

#include <rapidjson/document.h>

#include "quorbit/Base/Defines/RespondJson.h"

namespace quorbit {

bool RespondItemShow::deserialize(const std::string& body) {
    if (body.empty()) return true;
    rapidjson::Document d;
    return RespondJson::open(body, d, "RespondItemShow");
}

} // namespace quorbit
