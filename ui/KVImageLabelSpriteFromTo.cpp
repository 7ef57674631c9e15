#include "ui/KVImageLabelSpriteFromTo.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "ui/KVImageLabelSpriteFormated.h"

using namespace engine;

KVImageLabelSpriteFromTo* KVImageLabelSpriteFromTo::create(float duration, long long from, long long to) {
    return createWithInit<KVImageLabelSpriteFromTo>(&KVImageLabelSpriteFromTo::initWithDuration, duration, from, to);
}

bool KVImageLabelSpriteFromTo::initWithDuration(float duration, long long from, long long to) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    from_ = from;
    to_ = to;
    return true;
}

void KVImageLabelSpriteFromTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void KVImageLabelSpriteFromTo::update(float progress) {
    auto* label = dynamic_cast<KVImageLabelSpriteFormated*>(getTarget());
    if (!label) return;
    // The span wraps instead of overflowing for extreme ends; single precision as drawn.
    const auto span = static_cast<long long>(static_cast<unsigned long long>(to_) - static_cast<unsigned long long>(from_));
    const float step = static_cast<float>(span) * progress;
    const long long value = from_ + static_cast<long long>(step);
    label->displayString(engine::format("%lld", value).c_str());
}

KVImageLabelSpriteFromTo* KVImageLabelSpriteFromTo::clone() const { return create(duration_, from_, to_); }

KVImageLabelSpriteFromTo* KVImageLabelSpriteFromTo::reverse() const { return create(duration_, to_, from_); }
