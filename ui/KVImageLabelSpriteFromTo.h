// The counting action of KVImageLabelSpriteFormated: over its duration it shows the whole
// numbers from the start value to the end value on its target label.
#pragma once

#include "engine/actions/ActionInterval.h"

class KVImageLabelSpriteFromTo : public engine::ActionInterval {
public:
    KVImageLabelSpriteFromTo() = default;
    static KVImageLabelSpriteFromTo* create(float duration, long long from, long long to);
    bool initWithDuration(float duration, long long from, long long to);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    KVImageLabelSpriteFromTo* clone() const override;
    // From the end value back to the start value over the same time.
    KVImageLabelSpriteFromTo* reverse() const override;

    long long getFrom() const { return from_; }
    long long getTo() const { return to_; }

private:
    long long to_ = 0;
    long long from_ = 0;
};
