#include "engine/platform/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;

int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioMixer* AudioMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio (%s); calls are recorded only", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s); calls are recorded only", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto* mixer = new AudioMixer();
    mixer->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)));
    return mixer;
}

AudioMixer::~AudioMixer() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::loadMusic(const std::string& path) {
    if (music_.count(path)) return true;
    // Through an RWops so the decoder is chosen by content: a WAV named .mp3 still loads.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!music) {
        log("AudioEngine: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    music_[path] = music;
    return true;
}

bool AudioMixer::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) return false;
    return Mix_PlayMusic(music_[path], loop ? -1 : 1) == 0;
}

void AudioMixer::stopMusic() { Mix_HaltMusic(); }

bool AudioMixer::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void AudioMixer::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

bool AudioMixer::loadEffect(const std::string& path) {
    if (effects_.count(path)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("AudioEngine: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    effects_[path] = chunk;
    return true;
}

bool AudioMixer::playEffect(const std::string& path, unsigned int id, bool loop, float pan, float gain, float effectsVolume) {
    if (!loadEffect(path)) return false;
    int channel = Mix_PlayChannel(-1, effects_[path], loop ? -1 : 0);
    if (channel < 0 && channels_.size() < static_cast<size_t>(kMaxChannels)) {
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
        channel = Mix_PlayChannel(-1, effects_[path], loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return false;
    channels_[static_cast<size_t>(channel)] = {id, gain};
    Mix_Volume(channel, mixVolume(gain * effectsVolume));
    // pan -1 is all left, +1 all right; 0 leaves both sides at full.
    float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p))));
    return true;
}

int AudioMixer::channelOf(unsigned int id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        int channel = static_cast<int>(i);
        if (channels_[i].id == id && Mix_Playing(channel)) return channel;
    }
    return -1;
}

void AudioMixer::stopEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void AudioMixer::stopAllEffects() { Mix_HaltChannel(-1); }

bool AudioMixer::isEffectPlaying(unsigned int id) const { return channelOf(id) >= 0; }

void AudioMixer::setEffectsVolume(float effectsVolume) {
    for (size_t i = 0; i < channels_.size(); ++i)
        Mix_Volume(static_cast<int>(i), mixVolume(channels_[i].gain * effectsVolume));
}

} // namespace engine
