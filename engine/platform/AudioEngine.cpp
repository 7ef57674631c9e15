#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"

namespace engine {

namespace {

AudioEngine* instance = nullptr;

} // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!instance) instance = new AudioEngine();
    return instance;
}

void AudioEngine::end() {
    delete instance;
    instance = nullptr;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() = default;

AudioMixer* AudioEngine::mixer() {
    if (!triedDevice_) {
        triedDevice_ = true;
        mixer_.reset(AudioMixer::open());
        if (mixer_) {
            mixer_->setMusicVolume(musicVolume_);
            mixer_->setEffectsVolume(effectsVolume_);
        }
    }
    return mixer_.get();
}

bool AudioEngine::isDeviceOpen() { return mixer() != nullptr; }

std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("AudioEngine: no sound file named '%s'", file.c_str());
        MissingResources::note("sound", file);
    }
    return path;
}

AudioCall& AudioEngine::record(const char* name, const std::string& file) {
    AudioCall& call = calls_.emplace_back();
    call.name = name;
    call.file = file;
    return call;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    std::string path = resolve(file);
    if (!path.empty() && mixer()) mixer_->loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioCall& call = record("playBackgroundMusic", file);
    call.loop = loop;
    musicPlaying_ = true;
    std::string path = resolve(file);
    if (!path.empty() && mixer()) call.audible = mixer_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    musicPlaying_ = false;
    if (mixer_) mixer_->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return musicPlaying_ && (!mixer_ || mixer_->isMusicPlaying());
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("setBackgroundMusicVolume").volume = musicVolume_;
    if (mixer_) mixer_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    std::string path = resolve(file);
    if (!path.empty() && mixer()) mixer_->loadEffect(path);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (++lastId_ == 0) ++lastId_;
    AudioCall& call = record("playEffect", file);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = lastId_;
    std::string path = resolve(file);
    if (!path.empty() && mixer()) call.audible = mixer_->playEffect(path, lastId_, loop, pan, gain, effectsVolume_);
    return lastId_;
}

void AudioEngine::stopEffect(unsigned int soundId) {
    record("stopEffect").id = soundId;
    if (mixer_) mixer_->stopEffect(soundId);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    if (mixer_) mixer_->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(unsigned int soundId) const {
    return mixer_ && mixer_->isEffectPlaying(soundId);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record("setEffectsVolume").volume = effectsVolume_;
    if (mixer_) mixer_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
