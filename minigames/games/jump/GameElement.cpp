/*
 * Updates one platform or cloud against the jumper, and only while the round runs and the
 * character climbs. A platform is used up by the first touch, or dropped when far below; a cloud
 * is reused higher up instead. Both read the world's size and the jumper through `world`, which a
 * platform clears before it leaves.
 */
#include "minigames/games/jump/GameElement.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "minigames/games/jump/JumpGameLayer.h"
#include "minigames/games/jump/Jumper.h"
#include "minigames/games/jump/MiniGameJumpScene.h"

using namespace engine;

GameElement* GameElement::create(JumpGameLayer* world, const char* file, int kind) {
    auto* element = createWithInit<GameElement>();
    if (!element) return nullptr;
    element->picture = Sprite::create(MiniGameUtil::getJumpPath(file));
    if (!element->picture) return nullptr;  // the release pool frees it
    element->addChild(element->picture);
    element->world = world;
    element->kind = kind;
    return element;
}

GameElement::~GameElement() = default;

void GameElement::update(float) {
    if (!world) return;
    MiniGameJumpScene* screen = world->getScreen();
    Jumper* jumper = world->getJumper();
    if (!screen || !jumper || screen->getGameState() != 0 || jumper->getState() != Jumper::CLIMBING) return;
    if (kind == PLATFORM)
        propUpdate();
    else
        cloudUpdate();
}

void GameElement::propUpdate() {
    if (!world) return;
    Jumper* jumper = world->getJumper();
    const Size& size = world->getSize();
    // Removing itself lets go of the world's reference: hold one to the end of this step.
    RefPtr<GameElement> self(this);
    if (getPositionY() < jumper->getPositionY() - size.height * 0.8f) {
        // Cleared before the removal, so a later update returns at its first check.
        world = nullptr;
        removeFromParentAndCleanup(true);
        return;
    }
    const Size mine = picture->getContentSize();
    const Size theirs = jumper->getPicture()->getContentSize();
    // Box overlap around the two positions: pictures 60 and 40 wide meet when the positions are
    // less than 50 apart, and the heights must meet too.
    const bool hit = std::fabs(jumper->getPositionX() - getPositionX()) < (mine.width + theirs.width) * 0.5f &&
                     std::fabs(jumper->getPositionY() - getPositionY()) < (mine.height + theirs.height) * 0.5f;
    if (!hit) return;
    world = nullptr;
    removeFromParentAndCleanup(true);
    // Raises a slower character to jump speed but does not brake a faster one.
    if (jumper->getYSpeed() < jumper->getJumpSpeed()) jumper->setYSpeed(jumper->getJumpSpeed());
    jumper->runBounceAnimation();
    minigame::playEffect("WhackBoo_normal.mp3");
}

void GameElement::cloudUpdate() {
    Jumper* jumper = world->getJumper();
    const Size& size = world->getSize();
    if (getPositionY() < jumper->getPositionY() - size.height * 0.6f) {
        const float x = rand_0_1() * size.width * 0.4f + size.width * 0.3f;
        // With a height of 800 and the character at 1000, a cloud at 519 is past the limit of 520
        // and moves to at least 1479.
        const float y = getPositionY() + size.height * 1.2f + rand_0_1() * size.width * 0.5f;
        setPosition(x, y);
    } else if (jumper->getPositionY() >= size.height * 0.5f) {
        // Rising at half the character's speed, the cloud seems to sink at the other half.
        setPositionY(getPositionY() + jumper->getYSpeed() * 0.5f);
    }
}
