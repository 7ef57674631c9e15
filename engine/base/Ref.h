// Reference counting for every engine object.
// An object starts with one reference owned by its creator. `autorelease()` hands that
// reference to the release pool, which gives it back at the end of the frame.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current release pool; returns this for chaining.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return referenceCount_.load(std::memory_order_relaxed); }

protected:
    Ref() = default;

private:
    friend class Scheduler;

    // Atomic: requests made on Java threads are released on the game thread.
    std::atomic<uint32_t> referenceCount_{1};
    // The scheduler's place for this object's timers and update (0: none), so it reaches them
    // without a lookup by address. The scheduler's to set; a place another scheduler gave is
    // told apart by the scheduler checking that the place holds this object.
    uint32_t schedulerPlace_ = 0;
};

// Holds a reference for the length of a scope: dispatchers use it so a target may
// remove or release itself inside its own callback.
class RefGuard {
public:
    explicit RefGuard(Ref* ref) : ref_(ref) { if (ref_) ref_->retain(); }
    ~RefGuard() { if (ref_) ref_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

// Two-phase factory helper: allocate, run init(args...), autorelease; null when init fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with an init step of another name: createWithInit<T>(&T::initWithPrice, price).
template <typename T, typename Owner, typename... Params, typename... Args>
T* createWithInit(bool (Owner::*initStep)(Params...), Args&&... args) {
    T* object = new T();
    if ((object->*initStep)(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
