// The one JSON form of a show or click event, shared by the two single-event records (which
// have the same fields and differ only in name) and by the groups that carry them.
#pragma once

#include <stdexcept>
#include <string>

#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Base/Defines/JsonUtil.h"
#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

class TracedEventJson {
public:
    template <class Event> static void write(QBJsonWriter& w, const Event& e) {
        w.startObject();
        w.key("device_id").string(e.getDeviceId());
        w.key("device_type").string(TypeConvert::toString(e.getDeviceType()));
        w.key("package").string(e.getPackage());
        w.key("target_package").string(e.getTargetPackage());
        w.key("country").string(e.getCountry());
        w.key("time").number(e.getTime());
        w.key("method").number(static_cast<double>(e.getMethod()));
        w.key("frame").integer(TypeConvert::toInt(e.getFrame()));
        w.key("platform").string(TypeConvert::toString(e.getPlatform()));
        w.key("mode").string(TypeConvert::toString(e.getMode()));
        w.endObject();
    }

    template <class Event> static bool read(Event& e, const std::string& text, const char* recordName) {
        rapidjson::Document d;
        if (!QBSerialize::parse(text, d, recordName)) return false;
        try {
            e.setMode(TypeConvert::toMode(JsonUtil::stringValue("/mode", d).c_str()));
            e.setDeviceId(JsonUtil::stringValue("/device_id", d));
            e.setDeviceType(TypeConvert::toDeviceType(JsonUtil::stringValue("/device_type", d).c_str()));
            e.setPackage(JsonUtil::stringValue("/package", d));
            e.setTargetPackage(JsonUtil::stringValue("/target_package", d));
            e.setCountry(JsonUtil::stringValue("/country", d));
            e.setTime(JsonUtil::doubleValue("/time", d));
            e.setMethod(static_cast<float>(JsonUtil::doubleValue("/method", d)));
            e.setFrame(TypeConvert::toFrameType(JsonUtil::intValue("/frame", d)));
            e.setPlatform(TypeConvert::toPlatform(JsonUtil::stringValue("/platform", d).c_str()));
        } catch (const std::runtime_error& error) {
            Error::handleError(Error::JsonError, recordName, error.what());
            return false;
        }
        return true;
    }
};

} // namespace quorbit
