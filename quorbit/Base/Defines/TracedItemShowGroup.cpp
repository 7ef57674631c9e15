#include "quorbit/Base/Defines/TracedItemShowGroup.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TracedEventJson.h"

namespace quorbit {

std::string TracedItemShowGroup::serialize() const {
    QBJsonWriter w;
    w.startArray();
    for (const auto& event : _items)
        TracedEventJson::write(w, event);
    w.endArray();
    return QBSerialize::finish(w.ok(), w.text(), "TracedItemShowGroup");
}

} // namespace quorbit
