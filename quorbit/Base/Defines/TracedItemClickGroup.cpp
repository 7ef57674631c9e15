#include "quorbit/Base/Defines/TracedItemClickGroup.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TracedEventJson.h"

namespace quorbit {

std::string TracedItemClickGroup::serialize() const {
    QBJsonWriter w;
    w.startArray();
    for (const auto& event : _items)
        TracedEventJson::write(w, event);
    w.endArray();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemClickGroup");
}

} // namespace quorbit
