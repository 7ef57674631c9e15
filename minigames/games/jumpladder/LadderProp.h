// One cloud of the ladder climb's stair: a transparent sprite the size of a cloud picture that
// carries the visible, wobbling cloud and what stands on it: an item (1 to 10), the pulsing
// bomb (11) or nothing (0). Game thread only.
#pragma once

#include "engine/scene/Sprite.h"

class LadderProp : public engine::Sprite {
public:
    static constexpr int kBare = 0;
    static constexpr int kBomb = 11;

    // A bomb cloud when `bomb`; otherwise a cloud with an item when `kind` < 0, a bare one
    // when `kind` >= 0. Null when the cloud picture cannot be loaded.
    static LadderProp* create(bool bomb, int kind);

    // The landing: the load fades out, the cloud dips and comes back.
    void propFadeOut();
    // x unchanged; the cloud's dip distance goes through it.
    static float dynamicValue(float x) { return x; }

    engine::Sprite* getLoad() const { return load_; }
    engine::Sprite* getCloud() const { return cloud_; }
    int getItemNumber() const { return itemNumber_; }
    bool isBomb() const { return itemNumber_ == kBomb; }

private:
    bool initProp(bool bomb, int kind);

    engine::Sprite* load_ = nullptr;   // a child at z 1
    engine::Sprite* cloud_ = nullptr;  // a child at z 0
    int itemNumber_ = kBare;
};
