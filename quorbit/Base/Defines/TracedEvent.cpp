#include "quorbit/Base/Defines/TracedEvent.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TracedEventJson.h"

namespace quorbit {

std::string TracedEvent::serialize() const {
    QBJsonWriter w;
    TracedEventJson::write(w, *this);
    return QBSerialize::finish(w.ok(), w.text(), _recordName);
}

bool TracedEvent::deserialize(const std::string& text) { return TracedEventJson::read(*this, text, _recordName); }

} // namespace quorbit
