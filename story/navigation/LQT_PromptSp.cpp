#include "story/navigation/LQT_PromptSp.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "ui/SpriteFromFile.h"

using namespace engine;

LQT_PromptSp* LQT_PromptSp::spriteWithFileName(const std::string& fileName) {
    return createSpriteFromFile<LQT_PromptSp>(fileName);
}

void LQT_PromptSp::promptPlayBlinkAnimation() {
    runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.1f),
                                                     FadeOut::create(0.5f), DelayTime::create(0.1f), nullptr)));
}

void LQT_PromptSp::promptPlayMoveAnimaton(const Vec2& from, const Vec2& to) {
    setAnchorPoint(Vec2(0, 1));
    // The tilt is relative and the return absolute, so every cycle after the first tilts from 0.
    runAction(RepeatForever::create(Sequence::create(
        RotateBy::create(0.2f, -15), DelayTime::create(0.1f), MoveTo::create(0.6f, to), DelayTime::create(0.3f),
        Spawn::create(RotateTo::create(0.05f, 0), MoveTo::create(0.05f, from), nullptr), DelayTime::create(0.2f),
        nullptr)));
}
