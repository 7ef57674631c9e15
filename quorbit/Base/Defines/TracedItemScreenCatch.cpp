#include "quorbit/Base/Defines/TracedItemScreenCatch.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"

namespace quorbit {

std::string TracedItemScreenCatch::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("device_id").string(_deviceId);
    w.key("package").string(_package);
    w.key("country").string(_country);
    w.key("mode").string(TypeConvert::toString(ModeScreen));
    w.key("device_width").integer(_deviceWidth);
    w.key("device_height").integer(_deviceHeight);
    w.key("dir").string(TypeConvert::toString(_direction));
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemScreenCatch");
}

} // namespace quorbit
