#include "quorbit/Base/Defines/RespondItemScreenStart.h"

#include <stdexcept>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/RespondJson.h"

namespace quorbit {
namespace {
constexpr const char* kRecord = "RespondItemScreenStart";
}

bool RespondItemScreenStart::deserialize(const std::string& body) {
    rapidjson::Document d;
    if (!RespondJson::open(body, d, kRecord)) return false;
    try {
        setTime(JsonUtil::secondsValue("/time", d));
        setMethod(static_cast<float>(JsonUtil::doubleValue("/method", d)));
        setFrame(TypeConvert::toFrameType(JsonUtil::intValue("/frame", d)));
        setCache(JsonUtil::intValue("/cache", d));
        setRestartInterval(RespondJson::minutesToSeconds(JsonUtil::intValue("/time_interval", d)));
    } catch (const std::runtime_error& e) {
        Error::handleError(Error::JsonError, kRecord, e.what());
        return false;
    }
    return RespondJson::readApps(d, getApps(), kRecord, [this](AppScreenItem& item) { item.setFrame(getFrame()); });
}

} // namespace quorbit
