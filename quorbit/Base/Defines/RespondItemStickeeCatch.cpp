#include "quorbit/Base/Defines/RespondItemStickeeCatch.h"

#include <stdexcept>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/RespondJson.h"

namespace quorbit {
namespace {
constexpr const char* kRecord = "RespondItemStickeeCatch";
}

bool RespondItemStickeeCatch::deserialize(const std::string& body) {
    rapidjson::Document d;
    if (!RespondJson::open(body, d, kRecord)) return false;
    try {
        setTime(JsonUtil::secondsValue("/time", d));
        setMethod(static_cast<float>(JsonUtil::doubleValue("/method", d)));
        setCache(JsonUtil::intValue("/cache", d));
        setSwitchTime(static_cast<float>(JsonUtil::doubleValue("/stickee_time", d)));
        setShowClose(JsonUtil::intValue("/stickee_close", d) != 0);
    } catch (const std::runtime_error& e) {
        Error::handleError(Error::JsonError, kRecord, e.what());
        return false;
    }
    return RespondJson::readApps(d, getApps(), kRecord,
                                 [this](AppStickeeItem& item) { item.setShowClose(getShowClose()); });
}

} // namespace quorbit
