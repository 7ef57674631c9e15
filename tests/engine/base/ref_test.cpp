#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace {

struct Tracked : engine::Ref {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
};

struct Failing : engine::Ref {
    bool init() { return false; }
};

// A destructor that autoreleases another object while the pool drains.
struct Chained : engine::Ref {
    ~Chained() override { (new Tracked())->autorelease(); }
};

TEST(Ref, FactoryObjectLivesUntilThePoolDrains) {
    auto& pool = engine::AutoreleasePool::current();
    pool.clear();
    Tracked* t = engine::createWithInit<Tracked>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(pool.contains(t));
    pool.clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    auto& pool = engine::AutoreleasePool::current();
    Tracked* t = engine::createWithInit<Tracked>();
    t->retain();
    pool.clear();
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, FailedInitGivesNull) { EXPECT_EQ(engine::createWithInit<Failing>(), nullptr); }

TEST(Ref, ObjectsAutoreleasedWhileDrainingAreDrainedToo) {
    auto& pool = engine::AutoreleasePool::current();
    (new Chained())->autorelease();
    pool.clear();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefVector, RetainsItsElementsAndReleasesOnErase) {
    auto& pool = engine::AutoreleasePool::current();
    engine::RefVector<Tracked> list;
    Tracked* a = engine::createWithInit<Tracked>();
    Tracked* b = engine::createWithInit<Tracked>();
    list.pushBack(a);
    list.pushBack(b);
    list.pushBack(nullptr);
    pool.clear();
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(list.size(), 2u);
    engine::RefVector<Tracked> copy = list;
    EXPECT_TRUE(list.eraseObject(a));
    EXPECT_FALSE(list.eraseObject(a));
    EXPECT_EQ(Tracked::alive, 2);
    copy.clear();
    EXPECT_EQ(Tracked::alive, 1);
    list.clear();
    EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
