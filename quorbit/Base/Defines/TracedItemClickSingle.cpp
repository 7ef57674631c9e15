#include "quorbit/Base/Defines/TracedItemClickSingle.h"

#include "quorbit/Base/Defines/QBJsonWriter.h"
#include "quorbit/Base/Defines/QBSerialize.h"
#include "quorbit/Base/Defines/TracedEventJson.h"

namespace quorbit {
namespace {
constexpr const char* kRecord = "TracedItemClickSingle";
}

std::string TracedItemClickSingle::serialize() const {
    QBJsonWriter w;
    TracedEventJson::write(w, *this);
    return QBSerialize::finish(w.ok(), w.text(), kRecord);
}

bool TracedItemClickSingle::deserialize(const std::string& text) { return TracedEventJson::read(*this, text, kRecord); }

} // namespace quorbit
