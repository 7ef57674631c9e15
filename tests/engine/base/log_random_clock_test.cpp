#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Random48.h"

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

TEST(Random, EverySpellingDrawsFromTheOneSource) {
    const struct {
        const char* name;
        uint32_t scripted;
        std::function<double()> draw;
        double expected;
    } cases[] = {
        {"rand", 0x80000007u, [] { return double(engine::random_rand()); }, 7},
        {"lrand48", 0xffffffffu, [] { return double(engine::random_lrand48()); }, 0x7fffffff},
        {"arc4random", 0xdeadbeefu, [] { return double(engine::random_arc4random()); }, 0xdeadbeef},
        {"random(int, int)", 13, [] { return double(engine::random(0, 9)); }, 3},
        {"random(int, int) below zero", 0, [] { return double(engine::random(-5, 5)); }, -5},
        {"random(float, float)", 0x80000000u, [] { return double(engine::random(2.0f, 4.0f)); }, 3},
        {"rand_0_1", 0x40000000u, [] { return double(engine::rand_0_1()); }, 0.25},
        {"rand_minus1_1", 0xc0000000u, [] { return double(engine::rand_minus1_1()); }, 0.5},
        {"nextInt", 7, [] { return double(engine::Random::instance().nextInt(10, 12)); }, 11},
    };
    auto& r = engine::Random::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.script({c.scripted});
        EXPECT_DOUBLE_EQ(c.draw(), c.expected);
    }
}

// What the C library itself draws after srand48(seed), for the seeds given.
std::vector<long> libraryLrand48(long seed, int count) {
    ::srand48(seed);
    std::vector<long> values;
    for (int i = 0; i < count; ++i) values.push_back(::lrand48());
    return values;
}

TEST(Random, The48BitFamilyDrawsWhatTheCLibraryDrawsFromAStateOfItsOwn) {
    for (long seed : {0L, 1L, 99L, -5L, 1700000000L, 0x123456789L}) {
        SCOPED_TRACE(seed);
        const std::vector<long> expected = libraryLrand48(seed, 5);
        engine::Random48 own;
        own.seed(seed);
        engine::random_srand48(seed);
        for (long v : expected) {
            EXPECT_EQ(static_cast<long>(own.next31()), v);
            EXPECT_EQ(engine::random_lrand48(), v);
        }
    }
    // Seeding the source seeds the 48-bit state as srand48 would.
    auto& r = engine::Random::instance();
    r.seed(99);
    EXPECT_EQ(engine::random_lrand48(), libraryLrand48(99, 1)[0]);

    // srand48 and lrand48 leave rand(), arc4random() and the engine helpers where they were.
    auto otherFamilies = [] {
        return std::vector<double>{double(engine::random_rand()), double(engine::random_arc4random()),
                                   double(engine::random(0, 1000)), double(engine::rand_0_1())};
    };
    r.seed(7);
    const std::vector<double> first = otherFamilies(), second = otherFamilies();
    r.seed(7);
    EXPECT_EQ(otherFamilies(), first);
    engine::random_srand48(12);
    for (int i = 0; i < 3; ++i) engine::random_lrand48();
    EXPECT_EQ(otherFamilies(), second);

    // A script comes first for every family, and srand48 keeps it.
    r.script({0x80000005u, 9});
    engine::random_srand48(3);
    EXPECT_EQ(engine::random_lrand48(), 5);
    EXPECT_EQ(engine::random_rand(), 9);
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
    c.set(1700000000LL, 250000);
    EXPECT_EQ(c.nowMicroseconds(), 1700000000250000LL);
    c.advance(0.75);
    EXPECT_EQ(c.nowSeconds(), 1700000001LL);
    EXPECT_EQ(c.nowMicroseconds(), 1700000001000000LL);
    c.useSystemClock();
    EXPECT_GT(c.nowSeconds(), 1700000000LL);
}

} // namespace
