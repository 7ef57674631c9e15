// An owning handle to a ref-counted object: it retains what it is given and releases it when it
// is reset, given another object, or destroyed. Use it for a field that keeps an object across
// frames, in place of a hand-kept retain()/release() pair (or one balanced by a flag).
//
//   engine::RefPtr<engine::Layer> layer_ = engine::Layer::create();  // held until the owner goes
//   scene->addChild(layer_);                                         // reads as a plain pointer
//
// Copies share the object (each copy holds one reference); moves hand the reference over.
// Game thread only, like the objects it holds; assigning an object to the handle that already
// holds it keeps one reference.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    // Holds `object` (retained first, so handing over the object already held is safe) and
    // gives back what was held. The handle is updated before that release, so a destructor the
    // release runs sees the new state.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace engine
