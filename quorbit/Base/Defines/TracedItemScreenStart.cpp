#include "quorbit/Base/Defines/TracedItemScreenStart.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {

std::string TracedItemScreenStart::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("device_id").string(_deviceId);
    w.key("device_type").string(TypeConvert::toString(_deviceType));
    w.key("package").string(_package);
    w.key("country").string(_country);
    w.key("first_start").boolean(_firstStart);
    w.key("platform").string(TypeConvert::toString(_platform));
    w.key("mode").string(TypeConvert::toString(ModeScreen));
    w.key("device_width").integer(_deviceWidth);
    w.key("device_height").integer(_deviceHeight);
    w.key("dir").string(TypeConvert::toString(_direction));
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemScreenStart");
}

} // namespace quorbit
