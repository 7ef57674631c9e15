// Placeholder sounds: a short tone as 16-bit mono PCM in a WAV container. The same bytes are
// written whatever the file's extension (.mp3, .ogg): the engine's mixer detects the format from
// the content, not the name.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSoundSampleRate = 22050;

// The tone's pitch comes from `name`, so different sounds are told apart by ear.
std::vector<unsigned char> placeholderWav(const std::string& name, double seconds);

} // namespace assetgen
