/*
 * Builds one cloud of the stair and plays its reaction to a landing. The sprite itself is made
 * transparent and only gives the size and position that the stair works with; what the player sees
 * are child sprites, which can wobble, pulse and dip without disturbing that position.
 */
#include "minigames/games/jumpladder/LadderProp.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "minigames/framework/MiniGameUtil.h"

using namespace engine;

namespace {

constexpr float kBeat = 0.1f;

// Gives 0 to choices - 1, so callers add 1 for pictures numbered from 1.
int pick(int choices) { return static_cast<int>(random_lrand48() % choices); }

const char* cloudPicture(int number) {
    return MiniGameUtil::getGetJumpLadderPath(format("yun%d.png", number).c_str());
}

} // namespace

LadderProp* LadderProp::create(bool bomb, int kind) {
    return createWithInit<LadderProp>(&LadderProp::initProp, bomb, kind);
}

bool LadderProp::initProp(bool bomb, int kind) {
    if (!initWithFile(bomb ? cloudPicture(5) : cloudPicture(1 + pick(4)))) return false;
    setOpacity(0);
    const Size size = getContentSize();
    if (bomb) {
        cloud_ = Sprite::create(cloudPicture(5));
        load_ = Sprite::create(MiniGameUtil::getGetJumpLadderPath("zd.png"));
        if (load_)
            load_->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(kBeat, 1.2f), ScaleTo::create(kBeat, 1.0f))));
        // Set even if the bomb picture failed to load, so isBomb() still holds for the landing.
        itemNumber_ = kBomb;
    } else {
        cloud_ = Sprite::create(cloudPicture(1 + pick(4)));
        if (kind < 0) {
            itemNumber_ = 1 + pick(10);
            load_ = Sprite::create(MiniGameUtil::getGetJumpLadderPath(format("daoju%d.png", itemNumber_).c_str()));
        }
    }
    if (cloud_) {
        cloud_->setPosition(size.width / 2, size.height / 2);
        // One wobble takes four beats, 0.4 s: narrow, back, flat, back.
        cloud_->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(kBeat, 0.9f, 1.0f), ScaleTo::create(kBeat, 1.0f, 1.0f), ScaleTo::create(kBeat, 1.0f, 0.9f),
            ScaleTo::create(kBeat, 1.0f, 1.0f))));
        addChild(cloud_, 0);
    }
    if (load_) {
        const Size visible = cloud_ ? cloud_->getContentSize() : size;
        // The load's own point a fifth of the way up sits on the cloud's middle.
        load_->setAnchorPoint(Vec2(0.5f, 0.2f));
        load_->setPosition(visible.width / 2, visible.height / 2);
        addChild(load_, 1);
    }
    return true;
}

void LadderProp::propFadeOut() {
    if (load_) load_->runAction(FadeOut::create(kBeat));
    if (cloud_) {
        const float dip = dynamicValue(10);
        // Down and up by the same distance, so the cloud ends where it began, in the same 0.1 s as
        // the fade.
        cloud_->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(0, -dip)), MoveBy::create(0.05f, Vec2(0, dip))));
    }
}
