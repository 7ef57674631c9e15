// Background music and sound effects.
//
// Every call is recorded, always, so tests can read what the game asked for. Sound is heard only
// when an output device opens (SDL_mixer); without one (headless runs, CI) the calls still
// succeed, return ids and keep their state, and nothing plays. Set SDL_AUDIODRIVER=dummy to run
// the mixer against a silent device. Files are named as the game names them and found through
// FileUtils (search paths, then the resource root; absolute paths as they are). Sound files are decoded by their
// content, so placeholder WAV data under a ".mp3" name plays. Pitch is recorded but not applied:
// SDL_mixer cannot change it.
//
// Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioCall.h"

namespace engine {

class AudioMixer;

class AudioEngine {
public:
    // The one engine, created on first use. The device is opened on the first call that needs it.
    static AudioEngine* getInstance();
    // Stops everything, closes the device and destroys the engine; the next getInstance() starts
    // afresh (the recorded calls go with it).
    static void end();

    // Music: one track at a time. Stopping keeps its data loaded for the next play.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    // Between a play and a stop; with a device also false once a non-looping track has ended.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    // Effects. Each play returns a new id (never 0), also when nothing could be heard; stopping
    // an id that finished, was stopped or never existed does nothing.
    void preloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    // True while the mixer plays that effect; always false without a device.
    bool isEffectPlaying(unsigned int soundId) const;
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);  // clamped to 0..1; also applies to effects playing now

    // Whether sound is actually produced (an output device opened).
    bool isDeviceOpen();

    // The record of every call since creation or the last clear, oldest first.
    const std::vector<AudioCall>& getCalls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioMixer* mixer();
    // The full path, or empty (with a log line) when the file is missing.
    std::string resolve(const std::string& file) const;
    AudioCall& record(const char* name, const std::string& file = {});

    std::unique_ptr<AudioMixer> mixer_;
    bool triedDevice_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastId_ = 0;
    std::vector<AudioCall> calls_;
};

} // namespace engine
