#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

TEST(Log, EngineAndAndroidLinesReachTheSameSink) {
    std::vector<engine::LogLine> lines;
    auto previous = engine::setLogSink([&](const engine::LogLine& l) { lines.push_back(l); });
    engine::log("value %d", 5);
    __android_log_print(ANDROID_LOG_DEBUG, "main", "hook %s", "ran");
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "engine");
    EXPECT_EQ(lines[0].text, "value 5");
    EXPECT_EQ(lines[1].tag, "main");
    EXPECT_EQ(lines[1].priority, engine::LogPriority::Debug);
    EXPECT_EQ(lines[1].text, "hook ran");
}

TEST(Log, FormatHandlesLongText) {
    std::string big(1000, 'x');
    EXPECT_EQ(engine::format("<%s>", big.c_str()).size(), 1002u);
}

TEST(Random, SeedRepeatsAndScriptComesFirst) {
    auto& r = engine::Random::instance();
    r.seed(42);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(r.nextInt(0, 100));
    r.seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.nextInt(0, 100), first[static_cast<size_t>(i)]);
    r.script({7, 0x80000003u});
    EXPECT_EQ(engine::random_rand(), 7);
    EXPECT_EQ(engine::random_lrand48(), 3);
}

TEST(Random, RangesHoldAtTheirEnds) {
    auto& r = engine::Random::instance();
    r.seed(1);
    EXPECT_EQ(r.nextInt(5, 5), 5);
    EXPECT_EQ(r.nextInt(5, 2), 5);
    r.script({0xffffffffu});
    EXPECT_LT(r.nextFloat01(), 1.0f);
    for (int i = 0; i < 1000; ++i) {
        int v = r.nextInt(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
}

TEST(Clock, SetAndAdvanceBeyond2038) {
    auto& c = engine::Clock::instance();
    c.set(2200000000LL);
    EXPECT_EQ(c.nowSeconds(), 2200000000LL);
    c.advance(46);
    EXPECT_EQ(c.nowSeconds(), 2200000046LL);
    c.useSystemClock();
    EXPECT_GT(c.nowSeconds(), 1700000000LL);
}

} // namespace
