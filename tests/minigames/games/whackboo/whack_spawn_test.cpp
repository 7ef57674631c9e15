// The whack game's spawn step without a round around it: which step and quotas the seconds
// played select, and which plan each spawn table writes from its draws. Every draw is
// scripted and followed by a marker value, so each case also shows how many draws it took.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"
#include "tests/minigames/support/MiniGameTestKit.h"

namespace {

using Counts = std::array<int, 5>;  // coins, double coins, shielded coins, clocks, bombs
constexpr uint32_t kMarker = 424242;

class WhackSpawnTest : public minigametest::MiniGameTest {
protected:
    WhackSpawnTest() : layer(MiniGameWhackBooLayer::create()) {}

    // Runs the spawn planning of `seconds` on the scripted draws; false (with a failure) when
    // it did not take exactly those draws.
    void plan(int seconds, const std::vector<uint32_t>& draws) {
        for (uint32_t value : draws) engine::Random::instance().script({value});
        engine::Random::instance().script({kMarker});
        layer->planSpawn(seconds);
        EXPECT_EQ(layer->random(), static_cast<int>(kMarker)) << "the table took more or fewer draws";
    }
    // Two spawns in each range below `seconds`' own, from the seeded source, so its step can start.
    void reachRangeOf(int seconds) {
        for (int start : {1, 6, 16, 26, 36, 46}) {
            if (start > seconds || (seconds >= start && seconds < start + (start == 1 ? 5 : 10))) break;
            layer->planSpawn(start);
            layer->planSpawn(start);
        }
    }

    engine::RefPtr<MiniGameWhackBooLayer> layer;
};

TEST_F(WhackSpawnTest, StepsStartAtTheFirstSpawnOfTheirRangeAndAreConfirmedByTheSecond) {
    struct Row {
        int seconds;
        int started, confirmed, spawns;
        std::array<int, 4> quota;  // double coins, shielded coins, clocks, bombs
    };
    // Quota draws: 3 + 4 % 3 = 4 double coins; step 3: 3 + 5 % 3 = 5, then 1 + 7 % 3 = 2 shielded.
    const Row rows[] = {
        {0, 1, 1, 0, {-1, -1, -1, -1}},  // before the first tick: no step
        {1, 2, 1, 1, {4, -1, -1, -1}},   // starts step 2
        {2, 2, 2, 2, {4, -1, -1, -1}},   // the second spawn of the range confirms it
        {6, 3, 2, 1, {5, 2, -1, -1}},    // the next range starts step 3; its spawns count from 1
        {7, 3, 3, 2, {5, 2, -1, -1}},
        {56, 3, 3, 2, {5, 2, -1, -1}},   // beyond 55: nothing changes, the spawn is not counted
    };
    const std::vector<std::vector<uint32_t>> quotaDraws = {{}, {4}, {}, {5, 7}, {}, {}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.seconds);
        for (uint32_t value : quotaDraws[i]) engine::Random::instance().script({value});
        layer->updateCurrentStep(row.seconds);
        EXPECT_EQ(layer->getStartedStep(), row.started);
        EXPECT_EQ(layer->getConfirmedStep(), row.confirmed);
        EXPECT_EQ(layer->getSpawnsInStep(), row.spawns);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(layer->getQuota(k), row.quota[static_cast<size_t>(k)]) << k;
    }
}

TEST_F(WhackSpawnTest, EachTablePlansFromTheSecondsPlayedAndItsDraws) {
    struct Case {
        const char* what;
        int seconds;
        std::vector<uint32_t> draws;  // the step's quota draws first when the spawn starts a step
        Counts plan;
    };
    const Case cases[] = {
        // second 0: every quota -1, never a bomb
        {"s0 four targets", 0, {567, 0}, {1, 2, 1, 0, 0}},
        {"s0 one target", 0, {931, 99}, {0, 0, 1, 0, 0}},
        // seconds 1-5: quota draw 3 + v % 3, then a, r...
        {"s1 one double coin", 1, {2, 649, 49}, {0, 1, 0, 0, 0}},
        {"s1 one coin", 1, {2, 649, 50}, {1, 0, 0, 0, 0}},
        {"s1 coin and double", 1, {2, 650, 49}, {1, 1, 0, 0, 0}},
        {"s1 two doubles", 1, {2, 650, 50, 29}, {0, 2, 0, 0, 0}},
        {"s1 two coins", 1, {2, 650, 50, 30}, {2, 0, 0, 0, 0}},
        // seconds 6-15: doubles 3 + v % 3, shielded 1 + v % 3; m = 1
        {"s6 nothing: x1 2 + x2 1", 6, {2, 1, 350}, {0, 0, 0, 0, 0}},
        {"s6 x1 = 1 double", 6, {0, 0, 350, 39}, {2, 1, 0, 0, 0}},
        {"s6 x2 = 0: one of each", 6, {0, 0, 350, 80}, {1, 1, 1, 0, 0}},
        {"s6 two: coin and shielded", 6, {0, 0, 683, 50}, {1, 0, 1, 0, 0}},
        {"s6 one shielded", 6, {0, 0, 684, 65}, {0, 0, 1, 0, 0}},
        // seconds 16-25: plus one clock
        {"s16 the clock", 16, {0, 0, 262, 49}, {2, 0, 0, 1, 0}},
        {"s16 nothing without the clock", 16, {2, 1, 52, 50}, {0, 0, 0, 0, 0}},
        {"s16 four, two doubles", 16, {2, 0, 52, 50, 39}, {2, 2, 0, 0, 0}},
        {"s16 one clock", 16, {0, 0, 631, 49}, {0, 0, 0, 1, 0}},
        // seconds 26-35: bombs 1 + v % 3
        {"s26 four with a bomb", 26, {0, 0, 29}, {3, 0, 0, 0, 1}},
        {"s26 three: r2 gives the bomb", 26, {0, 53, 90, 49}, {2, 0, 0, 0, 1}},
        {"s26 three: no bomb", 26, {0, 53, 90, 50}, {0, 2, 1, 0, 0}},
        {"s26 one bomb", 26, {0, 632, 49}, {0, 0, 0, 0, 1}},
        // seconds 36-45: bombs 2 + v % 3 first, shielded v % 4, one clock
        {"s36 bomb and clock", 36, {0, 1, 435, 49}, {2, 0, 0, 1, 1}},
        {"s36 no shielded: two doubles", 36, {0, 0, 436, 89}, {1, 2, 0, 0, 0}},
        {"s36 shielded to its quota", 36, {0, 3, 0, 79}, {1, 0, 3, 0, 0}},
        {"s36 one target, no shielded", 36, {0, 0, 974, 80}, {0, 1, 0, 0, 0}},
        // seconds 46-55: bombs 3 + v % 2
        {"s46 three with a bomb", 46, {0, 568, 79}, {1, 1, 0, 0, 1}},
        {"s46 two without: r 70", 46, {0, 795, 70}, {1, 1, 0, 0, 0}},
        {"s46 one target, r 60: a double coin, no bomb", 46, {0, 931, 60}, {0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer = MiniGameWhackBooLayer::create();
        reachRangeOf(c.seconds);
        plan(c.seconds, c.draws);
        EXPECT_EQ(layer->planCounts(), c.plan);
        for (int slot = 0; slot < MiniGameWhackBooLayer::kHoles; ++slot)
            EXPECT_FALSE(layer->getPlan().at(static_cast<size_t>(slot))->taken);
    }
    EXPECT_FALSE(h.logContains("read as none")) << "no table asks for fewer than no targets";
}

TEST_F(WhackSpawnTest, TheUsedCountsCapTheQuotas) {
    // Step 2 with three double coins: each spawn that plans one counts it, and once three are
    // used the one-target draws that would give a double give a coin.
    plan(1, {0, 0, 0});  // quota 3; one double
    plan(2, {650, 0});   // coin and double
    EXPECT_EQ(layer->getUsed(0), 2);
    plan(3, {650, 50});      // R1 = 1: no second draw for two doubles
    EXPECT_EQ(layer->planCounts(), (Counts{2, 0, 0, 0, 0}));
    plan(4, {0, 0});  // one double, the third
    EXPECT_EQ(layer->remaining(0), 0);
    plan(5, {0});  // R1 = 0: a coin without drawing r
    EXPECT_EQ(layer->planCounts(), (Counts{1, 0, 0, 0, 0}));
    EXPECT_EQ(layer->getUsed(0), 3);
}

TEST_F(WhackSpawnTest, APlanCountBelowZeroIsReadAsNone) {
    layer->resetCardTypeInfo(-1, 1, 0, 0, 1);
    EXPECT_EQ(layer->planCounts(), (Counts{0, 1, 0, 0, 1}));
    EXPECT_EQ(layer->planKind(0), 1) << "slot 0 holds the double coin";
    EXPECT_EQ(layer->getUsed(0), 1);
    EXPECT_EQ(h.logCount("a plan of -1 targets of kind 0 is read as none"), 1u);
}

} // namespace
