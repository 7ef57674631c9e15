/*
 * Moves the tilt jump's character by one step a frame. Gravity is taken from the vertical speed
 * before the move, while the sideways speed is set from outside. The state decides what a spent
 * speed leads to: another hop, the launch, or a fall measured from its top. The height reached
 * goes to the screen as the score, and too deep a fall sets the screen's game state to 1, which
 * stops these updates.
 */
#include "minigames/games/jump/Jumper.h"

#include <cmath>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Ref.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "minigames/games/jump/JumpGameLayer.h"
#include "minigames/games/jump/MiniGameJumpScene.h"

using namespace engine;

namespace {

constexpr const char* kHopSound = "WhackBoo_normal.mp3";

Animation* animationOf(const std::vector<int>& frames, float delay) {
    Animation* animation = Animation::create();
    for (int frame : frames) {
        const std::string file = "dh" + std::to_string(frame) + ".png";
        animation->addSpriteFrameWithFile(MiniGameUtil::getJumpPath(file.c_str()));
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

} // namespace

Jumper* Jumper::create(JumpGameLayer* world) {
    auto* jumper = createWithInit<Jumper>();
    if (!jumper) return nullptr;
    jumper->picture = Sprite::create(MiniGameUtil::getJumpPath("dh1.png"));
    if (!jumper->picture) return nullptr;  // the release pool frees it
    jumper->addChild(jumper->picture);
    jumper->world = world;
    return jumper;
}

Jumper::~Jumper() = default;

void Jumper::runHopAnimation() { picture->runAction(Animate::create(animationOf({1, 2, 3, 4, 5}, 0.1f))); }

void Jumper::runBounceAnimation() { picture->runAction(Animate::create(animationOf({5, 4, 5}, 0.05f))); }

// The move comes before the fall check, so the check sees this frame's height.
void Jumper::update(float) {
    MiniGameJumpScene* screen = world ? world->getScreen() : nullptr;
    if (!screen || screen->getGameState() != 0) return;
    YSpeedUpdate();
    comfirmGameOver();
}

void Jumper::YSpeedUpdate() {
    MiniGameJumpScene* screen = world ? world->getScreen() : nullptr;
    if (!screen) return;
    const float gravity = dynamicValue(0.25f);
    if (state == IDLE || state == STARTED) {
        ySpeed -= gravity;
        // Landing is read from the speed, not the position. With a speed of 16 and gravity 0.5,
        // the 63 moves from 15.5 down to -15.5 cancel out and the 64th frame ends the hop.
        if (ySpeed <= -jumpSpeed) {
            if (state == IDLE) {
                ySpeed = jumpSpeed;
                runHopAnimation();
            } else {
                jumpSpeed = dynamicValue(9);
                ySpeed = 2 * jumpSpeed;
                state = CLIMBING;
            }
            minigame::playEffect(kHopSound);
            return;  // the hop has come back to its start: no move this frame
        }
    } else {
        ySpeed -= gravity;
        // Zero stands for "not falling". The top is noted once, before the move, and a bounce
        // clears it again.
        if (ySpeed < 0 && fallStartY == 0) fallStartY = getPositionY();
        if (ySpeed >= 0) fallStartY = 0;
    }
    const float width = world->getSize().width;
    const float y = getPositionY() + ySpeed;
    float x = getPositionX() + xSpeed;
    if (x > width)
        x = 0;
    else if (x < 0)
        x = width;
    setPosition(x, y);
    if (static_cast<float>(screen->getScore()) < y) screen->setScore(static_cast<int>(y));
}

void Jumper::comfirmGameOver() {
    MiniGameJumpScene* screen = world ? world->getScreen() : nullptr;
    if (!screen || state != CLIMBING || fallStartY == 0) return;
    // With a height of 960 and a top at 2000, the round ends below 1040.
    if (std::fabs(fallStartY - getPositionY()) > world->getSize().height && screen->getGameState() == 0)
        screen->setGameState(1);
}
