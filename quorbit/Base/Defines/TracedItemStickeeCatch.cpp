#include "quorbit/Base/Defines/TracedItemStickeeCatch.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TypeConvert.h"

namespace quorbit {

std::string TracedItemStickeeCatch::serialize() const {
    QBJsonWriter w;
    w.startObject();
    w.key("device_id").string(_deviceId);
    w.key("package").string(_package);
    w.key("country").string(_country);
    w.key("mode").string(TypeConvert::toString(ModeStickee));
    w.endObject();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemStickeeCatch");
}

} // namespace quorbit
