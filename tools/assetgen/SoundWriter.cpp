#include "tools/assetgen/SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/Fingerprint.h"

namespace assetgen {

namespace {

void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

} // namespace

std::vector<unsigned char> placeholderWav(const std::string& name, double seconds) {
    const uint32_t samples = static_cast<uint32_t>(std::max(1.0, std::round(seconds * kSoundSampleRate)));
    const uint32_t dataBytes = samples * 2;
    const double base = 330.0 + static_cast<double>(Fingerprint().add(name).value() % 550);

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);                     // PCM
    put16(out, 1);                     // mono
    put32(out, kSoundSampleRate);
    put32(out, kSoundSampleRate * 2);  // bytes per second
    put16(out, 2);                     // block align
    put16(out, 16);                    // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);

    // Long sounds (music) step between two notes every quarter second; each note fades in and
    // out quickly so there is no click.
    const double note = 0.25;
    const double pi = 3.14159265358979323846;
    for (uint32_t i = 0; i < samples; ++i) {
        double t = static_cast<double>(i) / kSoundSampleRate;
        double frequency = base;
        double local = t;
        if (seconds > 2 * note) {
            long step = static_cast<long>(t / note);
            frequency = step % 2 == 0 ? base : base * 1.25;
            local = t - static_cast<double>(step) * note;
        }
        double span = seconds > 2 * note ? note : seconds;
        double fade = std::min({1.0, local / 0.005, (span - local) / 0.02});
        double value = 0.3 * std::max(0.0, fade) * std::sin(2 * pi * frequency * t);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767))));
    }
    return out;
}

} // namespace assetgen
