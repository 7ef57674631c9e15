// One call made to the audio engine, as tests read it back. Fields a call does not take keep
// their defaults.
#pragma once

#include <string>

namespace engine {

struct AudioCall {
    std::string name;      // the method: "playEffect", "setBackgroundMusicVolume", ...
    std::string file;      // the file as the caller named it; empty when the call takes none
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;   // the volume setters' argument, as clamped to 0..1
    unsigned int id = 0;   // playEffect's result, stopEffect's argument
    bool audible = false;  // a play call that the mixer actually started
};

} // namespace engine
