// Plays an Animation on a sprite: frame i shows from i * delay into each loop, the last frame
// stays until the end, and with restore-original-frame the sprite gets back the picture it had
// when the animation started once the animation is over.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null (with a log line) without an animation.
    static Animate* create(Animation* animation);

    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override;
    // The same frames backwards.
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_; }

private:
    void releaseOriginalFrame();

    Animation* animation_ = nullptr;     // retained
    Sprite* sprite_ = nullptr;           // the target, when it is a sprite
    SpriteFrame* originalFrame_ = nullptr;  // retained while restoring is asked for
    long shownIndex_ = -1;
    long shownLoop_ = -1;
};

} // namespace engine
