/*
 * The engine's per-frame update drives each element, and kind_ decides its path. Obstacles are
 * children of the world layer and go through obstacleStep, which lifts them, drops them once
 * passed, or passes a touch on to hit. Clouds and hills sit in the middle layer and go through
 * CloudAndGrassProcess, so they reach the game through their grandparent instead. A hit changes
 * state held elsewhere: the clock limit in the game, the bird's y speed, or the world's controls.
 */
#include "minigames/games/birdfly/BirdFlyElement.h"

#include <cmath>

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "minigames/games/birdfly/Bird.h"
#include "minigames/games/birdfly/BirdFlyGameLayer.h"
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"

using namespace engine;

namespace {

constexpr float kLabelSeconds = 0.3f;
constexpr float kNarrowHit = 0.7f;

struct HitEffect {
    int frames;           // added to the clock's limit
    const char* label;    // null: the lightning instead
    const char* sound;
};

// Indexed by kind_, so the rows must keep the order of Kind from heart to thunder cloud. At 60
// frames a second, 180 frames are 3 seconds.
const HitEffect kEffects[4] = {
    {180, "add3.png", "WhackBoo_time.mp3"},
    {60, "add1.png", "WhackBoo_normal.mp3"},
    {-180, "reduce3.png", "WhackBoo_baohu.mp3"},
    {0, nullptr, "WhackBoo_boom.mp3"},
};

} // namespace

BirdFlyElement* BirdFlyElement::create(int kind, const char* picture) {
    return createWithInit<BirdFlyElement>(&BirdFlyElement::initElement, kind, picture);
}

bool BirdFlyElement::initElement(int kind, const char* picture) {
    if (!Sprite::init()) return false;
    picture_ = Sprite::create(picture ? picture : "");
    if (!picture_) return false;
    kind_ = kind;
    return true;
}

void BirdFlyElement::addPicture() {
    if (picture_ && !picture_->getParent()) addChild(picture_);
}

MiniGameBirdFlyScene* BirdFlyElement::parallaxScene() const {
    return getParent() ? dynamic_cast<MiniGameBirdFlyScene*>(getParent()->getParent()) : nullptr;
}

void BirdFlyElement::update(float) {
    if (kind_ == kCloud || kind_ == kHill) {
        CloudAndGrassProcess();
        return;
    }
    auto* world = dynamic_cast<BirdFlyGameLayer*>(getParent());
    MiniGameBirdFlyScene* game = world ? world->game() : nullptr;
    if (!world || !game || !world->getBird()) return;
    if (game->getGameState() != MiniGameBirdFlyScene::kPlaying) return;
    const Bird* bird = world->getBird();
    // A strike sets the x speed to 0, so this test keeps the thunder cloud, which stays in place,
    // from hitting the same bird again on the next frame.
    if (bird->getState() != Bird::kFlying || bird->getXSpeed() <= 0) return;
    obstacleStep(world, game);
}

void BirdFlyElement::MoveProcess() {
    if (!getParent()) return;
    const float worldX = getParent()->convertToWorldSpace(getPosition()).x;
    if (worldX < MiniGameBirdFlyScene::designSize().width * 1.4f) setPositionY(getPositionY() + riseSpeed_);
}

void BirdFlyElement::obstacleStep(BirdFlyGameLayer* world, MiniGameBirdFlyScene* game) {
    if (kind_ != kHeart) MoveProcess();
    const Bird* bird = world->getBird();
    const Size picture = picture_->getContentSize();
    const Size birdSize = world->getBirdSize();
    const Size window = MiniGameBirdFlyScene::designSize();
    // The removal can free this element, hence the return before any member is used again.
    if (bird->getPositionX() - (window.width + picture.width) * 0.5f > getPositionX()) {
        removeFromParentAndCleanup(true);
        return;
    }
    const float dx = std::fabs(bird->getPositionX() - getPositionX());
    const float dy = std::fabs(bird->getPositionY() - getPositionY());
    // Two boxes overlap when their centres are closer than half the summed sizes. With widths 100
    // and 60 a heart is caught within 80 units, while the other kinds need 80 * 0.7 = 56.
    float hw = (picture.width + birdSize.width) * 0.5f;
    float hh = (picture.height + birdSize.height) * 0.5f;
    if (kind_ != kHeart) {
        hw *= kNarrowHit;
        hh *= kNarrowHit;
    }
    if (dx < hw && dy < hh) hit(world, game);
}

void BirdFlyElement::hit(BirdFlyGameLayer* world, MiniGameBirdFlyScene* game) {
    const HitEffect& effect = kEffects[kind_];
    minigame::playEffect(effect.sound);
    Bird* bird = world->getBird();
    if (kind_ == kThunderCloud) {
        world->strike();
        return;  // the thunder cloud stays
    }
    game->setFrameLimit(game->getFrameLimit() + effect.frames);
    if (kind_ != kHeart) bird->setYSpeed(dynamicValue(9));
    if (Sprite* label = Sprite::create(MiniGameUtil::getBirdFlyPath(effect.label))) {
        // Read while the element still has its parent. The label joins the game rather than the
        // world, so it does not scroll away with the obstacles.
        label->setPosition(getParent()->convertToWorldSpace(getPosition()));
        game->addChild(label, 2);
        label->runAction(Sequence::create(MoveBy::create(kLabelSeconds, Vec2(0, dynamicValue(60))),
                                          FadeOut::create(kLabelSeconds)));
    }
    removeFromParentAndCleanup(true);
}

void BirdFlyElement::CloudAndGrassProcess() {
    MiniGameBirdFlyScene* game = parallaxScene();
    if (!game || !game->isFlying() || !getParent()) return;
    const float worldX = getParent()->convertToWorldSpace(getPosition()).x;
    // Tested in world space because the middle layer scrolls: the piece is recycled only when its
    // right edge has passed x = 0.
    if (worldX >= -(picture_->getContentSize().width * 0.5f)) return;
    const Size window = MiniGameBirdFlyScene::designSize();
    const float step = static_cast<float>(
        createRandomInt(static_cast<int>(window.width * 0.5f), static_cast<int>(window.width)));
    if (kind_ == kCloud) {
        // The stored x is the last slot handed out, shared by all clouds, so it is advanced first
        // and then used. With a design width of 800 the step is 400 to 800.
        game->setNextCloudX(game->getNextCloudX() + step);
        setPosition(game->getNextCloudX(),
                    static_cast<float>(createRandomInt(static_cast<int>(window.height * 0.4f),
                                                       static_cast<int>(window.height * 0.6f))));
    } else {
        game->setNextHillX(game->getNextHillX() + step);
        setPosition(game->getNextHillX(), 0);
    }
}
