#include "quorbit/Base/Defines/TracedItemStickeeStart.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {

std::string TracedItemStickeeStart::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("device_id").string(_deviceId);
    w.key("device_type").string(TypeConvert::toString(_deviceType));
    w.key("package").string(_package);
    w.key("country").string(_country);
    w.key("first_start").boolean(_firstStart);
    w.key("platform").string(TypeConvert::toString(_platform));
    w.key("mode").string(TypeConvert::toString(ModeStickee));
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemStickeeStart");
}

} // namespace quorbit
