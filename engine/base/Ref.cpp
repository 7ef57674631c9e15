#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Check.h"

namespace engine {

Ref::~Ref() = default;

// A count of 0 means the object is being destroyed (or was never counted): taking or giving
// back a reference then would bring it back to life or delete it twice, so both refuse.
void Ref::retain() {
    uint32_t count = referenceCount_.load(std::memory_order_relaxed);
    do {
        if (!ENGINE_CHECK(count > 0, "retain on a dead object")) return;
    } while (!referenceCount_.compare_exchange_weak(count, count + 1, std::memory_order_relaxed));
}

void Ref::release() {
    uint32_t count = referenceCount_.load(std::memory_order_relaxed);
    do {
        if (!ENGINE_CHECK(count > 0, "release on a dead object")) return;
    } while (!referenceCount_.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed));
    if (count == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
