#include "minigames/games/fishing/BubbleTag.h"

#include "engine/actions/ActionFade.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

BubbleTag* BubbleTag::create(const char* file) { return createSpriteFromFile<BubbleTag>(file ? file : ""); }

void BubbleTag::update(float) {
    // The end of the fade removes the bubble from its parent: it stays alive to the end of
    // this step.
    RefGuard alive(this);
    if (state == kRising) {
        if (getPositionY() < topY) return;
        stopAllActions();
        state = kFading;
        fadeFrames = 0;
        runAction(FadeOut::create(1.0f));
        return;
    }
    if (++fadeFrames >= kFadeFrames) removeFromParentAndCleanup(true);
}
