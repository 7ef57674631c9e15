#include "quorbit/Base/Defines/AppStickeeItem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/LocalImagePath.h"
#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {
namespace {
constexpr const char* kRecord = "AppStickeeItem";
}

int AppStickeeItem::speedToWire(float speed) {
    const float thousandths = speed * 1000.0f;
    if (std::isnan(thousandths)) return 0;
    // Converting a float outside the int range is undefined, so hold it at the ends.
    if (thousandths >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (thousandths <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(thousandths);
}

std::string AppStickeeItem::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("package").string(_package);
    w.key("store_url").string(_storeURL);
    w.key("stickee_url").string(_screenURL);
    w.key("stickee_frame").integer(static_cast<int>(_stickeeFrames));
    w.key("stickee_speed").integer(speedToWire(_stickeeSpeed));
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), kRecord);
}

bool AppStickeeItem::deserialize(const std::string& text) {
    rapidjson::Document document;
    if (!QBSerialize::parse(text, document, kRecord)) return false;
    try {
        setPackage(JsonUtil::stringValue("/package", document));
        setStoreURL(JsonUtil::stringValue("/store_url", document));
        setScreenURL(JsonUtil::stringValue("/stickee_url", document));
        setStickeeFrames(static_cast<unsigned int>(JsonUtil::intValue("/stickee_frame", document)));
        setStickeeSpeed(static_cast<float>(JsonUtil::intValue("/stickee_speed", document)) / 1000.0f);
    } catch (const std::runtime_error& e) {
        Error::handleError(Error::JsonError, kRecord, e.what());
        return false;
    }
    return true;
}

std::string AppStickeeItem::getLocalImagePath() const { return LocalImagePath::downloadedPathOf(_package, _screenURL); }

} // namespace quorbit
