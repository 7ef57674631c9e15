// The SDL_mixer backend of the audio engine: the output device, loaded sounds and the channels
// effects play on. It is only ever used when the device opened; every method is then safe to call
// with any id or file. Game thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioMixer {
public:
    // Opens the default output device; null (and a log line saying why) when none can be opened.
    static AudioMixer* open();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Files are full paths. Loading goes by the file's content, not its extension.
    bool loadMusic(const std::string& path);
    bool playMusic(const std::string& path, bool loop);
    void stopMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

    bool loadEffect(const std::string& path);
    // Plays on a free channel, tagged with `id`; false when it could not start.
    bool playEffect(const std::string& path, unsigned int id, bool loop, float pan, float gain, float effectsVolume);
    // Halts the channel that still plays `id`; an id that finished or was replaced does nothing.
    void stopEffect(unsigned int id);
    void stopAllEffects();
    bool isEffectPlaying(unsigned int id) const;
    void setEffectsVolume(float effectsVolume);

private:
    AudioMixer() = default;
    int channelOf(unsigned int id) const;

    std::unordered_map<std::string, _Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    struct Channel {
        unsigned int id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> channels_;
};

} // namespace engine
