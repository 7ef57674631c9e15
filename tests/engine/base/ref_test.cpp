#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Check.h"
#include "engine/testing/EngineCheckWatch.h"
#include "engine/testing/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefString.h"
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

// A destructor that takes and gives back a reference to itself, as a dispatcher's guard does
// when an object is freed from inside its own callback.
struct SelfGuarding : engine::Ref {
    static inline int destroyed = 0;
    ~SelfGuarding() override {
        ++destroyed;
        retain();
        release();
    }
};

// Collects the failed checks of one test and puts the previous handler back.
class CheckRecorder {
public:
    CheckRecorder() {
        previous_ = engine::setCheckHandler([this](const engine::CheckFailure& f) { what.push_back(f.what); });
    }
    ~CheckRecorder() { engine::setCheckHandler(std::move(previous_)); }
    std::vector<std::string> what;

private:
    engine::CheckHandler previous_;
};

// The checks stay on in optimised builds too: the object is destroyed once, and both the
// retain and the release on the dying object are refused with a report.
TEST(EngineCheck, RetainAndReleaseOnADyingObjectAreRefusedAndReported) {
    engine::testing::ExpectEngineCheck expected;
    CheckRecorder checks;
    engine::testing::LogCapture log;
    const uint64_t before = engine::checkFailureCount();
    (new SelfGuarding())->release();
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(SelfGuarding::destroyed, 1);
    EXPECT_EQ(checks.what, (std::vector<std::string>{"retain on a dead object", "release on a dead object"}));
    EXPECT_EQ(engine::checkFailureCount(), before + 2);
    EXPECT_EQ(expected.fired(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("engine check failed: retain on a dead object"), std::string::npos) << lines[0];
}

TEST(EngineCheck, APassingCheckIsTrueAndReportsNothing) {
    engine::testing::ExpectEngineCheck expected;
    CheckRecorder checks;
    EXPECT_TRUE(ENGINE_CHECK(1 + 1 == 2, "arithmetic"));
    EXPECT_EQ(expected.fired(), 0u);
    EXPECT_FALSE(ENGINE_CHECK(1 + 1 == 3, "arithmetic"));
    EXPECT_EQ(checks.what, std::vector<std::string>{"arithmetic"});
    EXPECT_EQ(expected.fired(), 1u);
}

TEST(RefString, LivesUntilThePoolDrainsUnlessHeld) {
    auto& pool = engine::AutoreleasePool::current();
    pool.clear();
    engine::RefString* text = engine::RefString::createWithFormat("MiniGames/%s/%d.png", "UICommon", 7);
    EXPECT_STREQ(text->getCString(), "MiniGames/UICommon/7.png");
    EXPECT_TRUE(pool.contains(text)) << "a factory object, released at the end of the frame";
    EXPECT_EQ(text->getReferenceCount(), 1u);
    engine::RefPtr<engine::RefString> held(text);
    pool.clear();
    EXPECT_EQ(held->getString(), "MiniGames/UICommon/7.png") << "held past the drain";
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_STREQ(engine::RefString::create(static_cast<const char*>(nullptr))->getCString(), "");
    pool.clear();
}

TEST(RefPtr, HoldsOneReferenceAndGivesItBack) {
    Tracked* t = engine::createWithInit<Tracked>();
    {
        engine::RefPtr<Tracked> a(t);
        EXPECT_EQ(t->getReferenceCount(), 2u);
        engine::RefPtr<Tracked> b = a;
        EXPECT_EQ(t->getReferenceCount(), 3u);
        engine::RefPtr<Tracked> c = std::move(b);
        EXPECT_EQ(t->getReferenceCount(), 3u);
        EXPECT_FALSE(b);
        a = nullptr;
        EXPECT_EQ(t->getReferenceCount(), 2u);
    }
    EXPECT_EQ(t->getReferenceCount(), 1u);
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
