#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    [[maybe_unused]] uint32_t before = referenceCount_.fetch_add(1, std::memory_order_relaxed);
    assert(before > 0 && "retain on a dead object");
}

void Ref::release() {
    uint32_t before = referenceCount_.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release on a dead object");
    if (before == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
