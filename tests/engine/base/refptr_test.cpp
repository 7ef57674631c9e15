// The owning handle: it holds exactly one reference while it holds an object, whatever is done
// to it (copy, move, reassign, self-assign, reset), and gives it back when it lets go.
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::RefPtr;

struct Counted : engine::Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};

struct Derived : Counted {};

// An object that, while being destroyed, looks at the handle that held it.
struct Watcher : engine::Ref {
    RefPtr<Watcher>* holder = nullptr;
    bool* sawEmptyHolder = nullptr;
    ~Watcher() override { *sawEmptyHolder = holder && !*holder; }
};

TEST(RefPtr, HoldsOneReferenceAndGivesItBackWhenItGoes) {
    auto& pool = engine::AutoreleasePool::current();
    pool.clear();
    {
        RefPtr<Counted> held = engine::createWithInit<Counted>();
        EXPECT_EQ(held->getReferenceCount(), 2u);  // the pool's and the handle's
        pool.clear();
        ASSERT_EQ(Counted::alive, 1);
        EXPECT_EQ(held->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, CopiesMovesAndReassignmentsKeepTheCountRight) {
    auto* object = new Counted();  // the creator's reference, given back below
    {
        RefPtr<Counted> a = object;
        RefPtr<Counted> b = a;  // copy: one more
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted> c = std::move(b);  // move: same count, b empty
        EXPECT_FALSE(b);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted>& alias = a;
        a = alias;  // self-assignment keeps one reference
        c = object;  // the object already held keeps one reference
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted>& same = c;
        c = std::move(same);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Counted> other = new Counted();
        other->release();  // the handle's reference is the only one
        EXPECT_EQ(Counted::alive, 2);
        other = a;  // the other object goes at once
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(object->getReferenceCount(), 4u);
        c.reset();
        other = nullptr;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted> base = RefPtr<Derived>(new Derived());  // the converting copy holds too
        base->release();
        EXPECT_EQ(base->getReferenceCount(), 1u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, TheHandleIsEmptyBeforeTheObjectItDropsIsDestroyed) {
    bool sawEmpty = false;
    RefPtr<Watcher> holder = new Watcher();
    holder->release();  // the handle's reference is the only one
    holder->holder = &holder;
    holder->sawEmptyHolder = &sawEmpty;
    holder.reset();
    EXPECT_TRUE(sawEmpty);
}

} // namespace
