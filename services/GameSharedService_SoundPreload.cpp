// The launch sound preload: the music at once, then the effects one per 0.1 s.
#include "services/GameSharedService.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/AudioEngine.h"

namespace {

constexpr const char* kPreloadKey = "GameSharedService::_preloadSoundEffect";
constexpr float kPreloadInterval = 0.1f;

// Ends at the null entry. "babycry.mp3" stands twice; the second load finds it cached.
const char* const soundEffectFileNames[] = {
    "chuifeng.mp3", "main_button.mp3", "penwu.mp3",     "sub_button.mp3", "shower.mp3", "jianzi.mp3",
    "babycry.mp3",  "xindiantu.mp3",   "xintiao.mp3", "babycry.mp3",    nullptr,
};

} // namespace

void GameSharedService::preloadSoundEffect() {
    engine::AudioEngine::getInstance()->preloadBackgroundMusic("game.mp3");
    // A second start (a test's fresh director) begins the table again.
    preloadIndex = 0;
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { _preloadSoundEffect(dt); }, this,
                                                              kPreloadInterval, engine::Scheduler::REPEAT_FOREVER,
                                                              0, false, kPreloadKey);
}

void GameSharedService::_preloadSoundEffect(float) {
    const char* file = soundEffectFileNames[preloadIndex];
    if (!file) {
        engine::Director::getInstance()->getScheduler()->unschedule(kPreloadKey, this);
        return;
    }
    engine::AudioEngine::getInstance()->preloadEffect(file);
    ++preloadIndex;
}
