// One slot of a card-memory deal: a picture type (255 = none) and whether a card has been
// dealt it. Slots 2i and 2i + 1 of a deal hold pair i. Game thread only.
#pragma once

#include "engine/base/Ref.h"

class CarTpye : public engine::Ref {
public:
    static constexpr int kNone = 255;

    // With its deferred release pending.
    static CarTpye* create();

    int cardPicType = kNone;
    bool isDealt = false;
};
