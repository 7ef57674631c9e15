#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;

// Generated placeholders: WAV data, the first under an .mp3 name.
const char* kEffect = "demo/click.mp3";
const char* kOtherEffect = "demo/click.wav";
const char* kMusic = "demo/music.mp3";

// Each test starts from a fresh engine on the driver it names ("dummy" is a silent device).
class Audio : public ::testing::Test {
protected:
    void useDriver(const char* driver) {
        AudioEngine::end();
        setenv("SDL_AUDIODRIVER", driver, 1);
        audio = AudioEngine::getInstance();
    }
    void SetUp() override {
        log.emplace();
        useDriver("dummy");
    }
    void TearDown() override {
        AudioEngine::end();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.reset();
    }
    bool logged(const std::string& part) const {
        return log->contains(part);
    }

    AudioEngine* audio = nullptr;
    std::optional<engine::testing::LogCapture> log;  // from SetUp to TearDown
};

TEST_F(Audio, EveryCallIsRecordedWithItsArguments) {
    audio->preloadBackgroundMusic(kMusic);
    audio->playBackgroundMusic(kMusic, true);
    audio->setBackgroundMusicVolume(0.2f);
    audio->preloadEffect(kEffect);
    unsigned int id = audio->playEffect(kEffect, false, 1.5f, -0.5f, 0.25f);
    audio->stopEffect(id);
    audio->stopAllEffects();
    audio->setEffectsVolume(0.7f);
    audio->stopBackgroundMusic();

    struct Expected {
        const char* name;
        std::string file;
        bool loop;
        float pitch, pan, gain, volume;
        unsigned int id;
    };
    const Expected expected[] = {
        {"preloadBackgroundMusic", kMusic, false, 1, 0, 1, 0, 0},
        {"playBackgroundMusic", kMusic, true, 1, 0, 1, 0, 0},
        {"setBackgroundMusicVolume", "", false, 1, 0, 1, 0.2f, 0},
        {"preloadEffect", kEffect, false, 1, 0, 1, 0, 0},
        {"playEffect", kEffect, false, 1.5f, -0.5f, 0.25f, 0, id},
        {"stopEffect", "", false, 1, 0, 1, 0, id},
        {"stopAllEffects", "", false, 1, 0, 1, 0, 0},
        {"setEffectsVolume", "", false, 1, 0, 1, 0.7f, 0},
        {"stopBackgroundMusic", "", false, 1, 0, 1, 0, 0},
    };
    const auto& calls = audio->getCalls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        const AudioCall& c = calls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.name, e.name) << i;
        EXPECT_EQ(c.file, e.file) << e.name;
        EXPECT_EQ(c.loop, e.loop) << e.name;
        EXPECT_FLOAT_EQ(c.pitch, e.pitch) << e.name;
        EXPECT_FLOAT_EQ(c.pan, e.pan) << e.name;
        EXPECT_FLOAT_EQ(c.gain, e.gain) << e.name;
        EXPECT_FLOAT_EQ(c.volume, e.volume) << e.name;
        EXPECT_EQ(c.id, e.id) << e.name;
    }
    audio->clearCalls();
    EXPECT_TRUE(audio->getCalls().empty());
}

TEST_F(Audio, VolumesAreClampedAndReadBack) {
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    const std::pair<float, float> cases[] = {{0.2f, 0.2f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& [given, kept] : cases) {
        audio->setBackgroundMusicVolume(given);
        audio->setEffectsVolume(given);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), kept) << given;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), kept) << given;
        EXPECT_FLOAT_EQ(audio->getCalls().back().volume, kept) << given;
    }
}

TEST_F(Audio, EffectsPlayByContentAndStopByTheirOwnId) {
    ASSERT_TRUE(audio->isDeviceOpen());
    unsigned int first = audio->playEffect(kEffect, true);
    EXPECT_TRUE(audio->getCalls().back().audible);  // WAV data under an .mp3 name
    EXPECT_TRUE(audio->isEffectPlaying(first));

    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));

    // The next effect may take the freed channel: the old id must not reach it.
    unsigned int second = audio->playEffect(kOtherEffect, true);
    EXPECT_NE(second, first);
    audio->stopEffect(first);
    audio->stopEffect(0);
    audio->stopEffect(second + 1000);
    EXPECT_TRUE(audio->isEffectPlaying(second));

    unsigned int third = audio->playEffect(kEffect, true, 1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(audio->isEffectPlaying(third));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_FALSE(audio->isEffectPlaying(third));
    audio->stopEffect(third);  // already stopped
}

TEST_F(Audio, ManyEffectsAtOnceAllStart) {
    std::vector<unsigned int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect(kEffect, true));
    for (unsigned int id : ids) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
    audio->stopAllEffects();
}

TEST_F(Audio, MusicStopsKeepingItsDataAndPlaysAgain) {
    audio->preloadBackgroundMusic(kMusic);
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->getCalls().back().audible);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic);
    EXPECT_TRUE(audio->getCalls().back().loop);
    EXPECT_TRUE(audio->getCalls().back().audible);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(Audio, AMissingFileIsLoggedAndStillGetsAnId) {
    audio->preloadEffect("no such.mp3");
    unsigned int id = audio->playEffect("no such.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio->getCalls().back().audible);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->playBackgroundMusic("no music.mp3");
    EXPECT_FALSE(audio->getCalls().back().audible);
    EXPECT_TRUE(logged("no sound file named 'no such.mp3'"));
    EXPECT_TRUE(logged("no sound file named 'no music.mp3'"));
}

TEST_F(Audio, WithoutADeviceEverythingIsRecordedAndNothingFails) {
    useDriver("no-such-driver");
    EXPECT_FALSE(audio->isDeviceOpen());
    EXPECT_TRUE(logged("calls are recorded only"));

    audio->preloadBackgroundMusic(kMusic);
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.2f);
    audio->preloadEffect(kEffect);
    unsigned int a = audio->playEffect(kEffect);
    unsigned int b = audio->playEffect(kEffect, true);
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_FALSE(audio->getCalls().back().audible);
    EXPECT_FALSE(audio->isEffectPlaying(b));
    audio->stopEffect(a);
    audio->stopEffect(a);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCalls().size(), 10u);
}

TEST_F(Audio, IdsAreNewForEveryPlay) {
    std::vector<unsigned int> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(audio->playEffect(kEffect));
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_NE(ids.front(), 0u);
}

TEST_F(Audio, AnAbsolutePathPlaysAsItIs) {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(kOtherEffect);
    ASSERT_FALSE(full.empty());
    audio->playEffect(full, true);
    EXPECT_TRUE(audio->getCalls().back().audible);
    EXPECT_EQ(audio->getCalls().back().file, full);
    audio->stopAllEffects();
}

} // namespace
