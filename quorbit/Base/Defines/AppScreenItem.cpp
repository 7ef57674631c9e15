#include "quorbit/Base/Defines/AppScreenItem.h"

#include <stdexcept>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/LocalImagePath.h"
#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {
namespace {
constexpr const char* kRecord = "AppScreenItem";
}

std::string AppScreenItem::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("package").string(_package);
    w.key("store_url").string(_storeURL);
    w.key("screen_url").string(_screenURL);
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), kRecord);
}

bool AppScreenItem::deserialize(const std::string& text) {
    rapidjson::Document document;
    if (!QBSerialize::parse(text, document, kRecord)) return false;
    try {
        setPackage(JsonUtil::stringValue("/package", document));
        setStoreURL(JsonUtil::stringValue("/store_url", document));
        setScreenURL(JsonUtil::stringValue("/screen_url", document));
    } catch (const std::runtime_error& e) {
        Error::handleError(Error::JsonError, kRecord, e.what());
        return false;
    }
    return true;
}

std::string AppScreenItem::getLocalImagePath() const { return LocalImagePath::downloadedPathOf(_package, _screenURL); }

} // namespace quorbit
