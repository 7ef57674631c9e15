// The launch sound preload: the music at once, one effect per 0.1 s in table order (the
// duplicate too), then the timer ends itself at the table's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/GameSharedService.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/Harness.h"

namespace {

std::vector<std::string> preloaded(const char* call) {
    std::vector<std::string> files;
    for (const auto& c : engine::AudioEngine::getInstance()->getCalls())
        if (c.name == call) files.push_back(c.file);
    return files;
}

TEST(SoundPreload, MusicAtOnceThenOneEffectEveryTenthOfASecond) {
    engine::testing::Harness h;
    auto* audio = engine::AudioEngine::getInstance();
    audio->clearCalls();
    GameSharedService* shared = GameSharedService::getGameInstance();
    shared->preloadSoundEffect();
    EXPECT_EQ(preloaded("preloadBackgroundMusic"), std::vector<std::string>{"game.mp3"});
    EXPECT_TRUE(preloaded("preloadEffect").empty());

    const std::vector<std::string> table = {"chuifeng.mp3", "main_button.mp3", "penwu.mp3",   "sub_button.mp3",
                                            "shower.mp3",   "jianzi.mp3",      "babycry.mp3", "xindiantu.mp3",
                                            "xintiao.mp3",  "babycry.mp3"};
    // Frame 6 is 0.1 s: one more effect every six frames.
    for (size_t n = 1; n <= table.size(); ++n) {
        h.step(5);
        EXPECT_EQ(preloaded("preloadEffect").size(), n - 1);
        h.step();
        ASSERT_EQ(preloaded("preloadEffect").size(), n);
        EXPECT_EQ(preloaded("preloadEffect").back(), table[n - 1]);
    }
    EXPECT_EQ(shared->getPreloadIndex(), 10);
    // The eleventh step (1.1 s) reads the end of the table and stops the timer.
    auto* scheduler = h.director()->getScheduler();
    EXPECT_EQ(scheduler->timerCount(), 1u);
    h.step(6);
    EXPECT_EQ(scheduler->timerCount(), 0u);
    h.stepSeconds(2);
    EXPECT_EQ(preloaded("preloadEffect"), table);
    EXPECT_EQ(shared->getPreloadIndex(), 10);
}

} // namespace
