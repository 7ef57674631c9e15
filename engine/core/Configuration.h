// What the graphics device supports, as the game asks before choosing a picture format.
// Answers as a typical Android device (non-power-of-two textures yes, PVRTC no) unless a test
// sets other answers.
#pragma once

namespace engine {

class Configuration {
public:
    static Configuration* getInstance();

    bool supportsNPOT() const { return npot_; }
    bool supportsPVRTC() const { return pvrtc_; }
    int getMaxTextureSize() const { return 4096; }

    void setSupportsNPOT(bool on) { npot_ = on; }
    void setSupportsPVRTC(bool on) { pvrtc_ = on; }
    void reset() { npot_ = true; pvrtc_ = false; }

private:
    Configuration() = default;
    bool npot_ = true;
    bool pvrtc_ = false;
};

} // namespace engine
