// Blinking: the node turns invisible and visible again `blinks` times over the duration
// (each blink: hidden for its first half, shown for its second), then gets back the
// visibility it had at the start.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine
