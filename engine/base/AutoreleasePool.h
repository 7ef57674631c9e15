// The per-frame release pool: objects handed over with autorelease() lose that
// reference when the pool drains at the end of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The pool of the game thread.
    static AutoreleasePool& current();

    void addObject(Ref* object);
    // Releases every object added so far, including ones added while draining.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

} // namespace engine
