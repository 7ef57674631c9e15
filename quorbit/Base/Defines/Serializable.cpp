#include "quorbit/Base/Defines/Serializable.h"

#include <cassert>

namespace quorbit {

std::string Serializable::serialize() const {
    assert(!"serialize() of a record that is never written");
    return std::string();
}

bool Serializable::deserialize(const std::string&) {
    assert(!"deserialize() of a record that is never read");
    return true;
}

} // namespace quorbit
