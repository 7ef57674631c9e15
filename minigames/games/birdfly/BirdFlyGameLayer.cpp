/*
 * Builds the scrolling world and runs its spawning and touch control. createLevel makes the
 * foreground strip, the bird and the camera action; after that, update acts only while the scene
 * reports the bird in flight. Each frame it compares the bird's x with nextSpawnX_, places a group
 * ahead when the mark is passed, and applies a held touch as a minimum climb speed. The spawn and
 * stage marks are world x positions, so shiftMarks has to run at the start to discount the
 * distance cruised before it. strike ends the player's control for the round.
 */
#include "minigames/games/birdfly/BirdFlyGameLayer.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/GLConstants.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/birdfly/Bird.h"
#include "minigames/games/birdfly/BirdFlyElement.h"
#include "minigames/games/birdfly/BirdFollow.h"
#include "minigames/games/birdfly/MiniGameBirdFlyScene.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.1f;

const char* path(const char* file) { return MiniGameUtil::getBirdFlyPath(file); }

Animation* framesOf(std::initializer_list<const char*> files) {
    Animation* animation = Animation::create();
    for (const char* file : files) animation->addSpriteFrameWithFile(path(file));
    animation->setDelayPerUnit(kFrameSeconds);
    return animation;
}

struct ObstacleLook {
    const char* picture;
    const char* string;  // null: none
};

// Indexed by obstacle kind, in the same order as the first four values of Kind.
const ObstacleLook kLooks[4] = {
    {"xin.png", nullptr}, {"qiqiu1.png", "xian1.png"}, {"qiqiu2.png", "xian2.png"}, {"wuyun.png", nullptr}};

} // namespace

BirdFlyGameLayer* BirdFlyGameLayer::createLevel() {
    BirdFlyGameLayer* layer = createWithInit<BirdFlyGameLayer>();
    if (layer) layer->loadLevel();
    return layer;
}

// Updates are scheduled here, before the layer has a parent; update returns early until game()
// finds the scene.
bool BirdFlyGameLayer::init() {
    if (!Layer::init()) return false;
    size_ = kMiniGameSizeDevice;
    MiniGameUtil::scaleLayerToMiddleBottom(this, size_);
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    stageX2_ = dynamicValue(2000);
    stageX3_ = dynamicValue(3000);
    stageX4_ = dynamicValue(5000);
    nextSpawnX_ = dynamicValue(400);
    scheduleUpdate();
    return true;
}

MiniGameBirdFlyScene* BirdFlyGameLayer::game() const { return dynamic_cast<MiniGameBirdFlyScene*>(getParent()); }

void BirdFlyGameLayer::loadLevel() {
    const float worldWidth = size_.width * dynamicValue(10000);
    const float worldHeight = size_.height;

    if (Texture2D* strip = TextureCache::getInstance()->addImage(path("qianjing.png"))) {
        Texture2D::TexParams params;
        params.minFilter = GL_LINEAR;
        params.magFilter = GL_LINEAR;
        // Repeating in S lets a texture rect as wide as the world tile the strip in a single
        // sprite, while clamping T keeps its top and bottom rows from bleeding into each other.
        // OpenGL ES 2 repeats only textures whose sides are powers of two.
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_CLAMP_TO_EDGE;
        strip->setTexParameters(params);
        foreground_ = Sprite::createWithTexture(strip);
        if (foreground_) {
            foreground_->setAnchorPoint(Vec2(0, 0));
            foreground_->setPosition(0, 0);
            const Rect rect = foreground_->getTextureRect();
            foreground_->setTextureRect(Rect(rect.origin.x, rect.origin.y, worldWidth, rect.size.height));
            addChild(foreground_, -1);
        }
    }

    bird_ = Bird::create();
    Sprite* picture = Sprite::create(path("n1.png"));
    if (picture) {
        bird_->addChild(picture);
        bird_->setPicture(picture);
        picture->runAction(RepeatForever::create(Animate::create(framesOf({"n1.png", "n2.png", "n3.png"}))));
        // The bird itself is an empty sprite, so the hit tests take their size from the first flap
        // picture; if that is missing, the size stays zero.
        birdSize_ = picture->getContentSize();
    }
    bird_->setPosition(size_.width * 0.4f, size_.height * 0.5f);
    addChild(bird_, 2);
    bird_->setXSpeed(dynamicValue(2));
    bird_->scheduleUpdate();

    follow_ = BirdFollow::create(bird_, Rect(0, 0, worldWidth, worldHeight));
    if (follow_) {
        runAction(follow_);
        // The qualified name calls the base Follow's step once at load and bypasses BirdFollow's
        // override; later steps come from the running action.
        follow_->Follow::step(0);
    }
}

void BirdFlyGameLayer::update(float) {
    MiniGameBirdFlyScene* scene = game();
    if (!scene || !scene->isFlying()) return;
    CreatWhiteBalloon_BlackBalloon();
    // Only raises the speed, so a stronger upward throw from a balloon is not cut short by
    // holding.
    if (isHolding_ && bird_->getYSpeed() < dynamicValue(3)) bird_->setYSpeed(dynamicValue(3));
}

bool BirdFlyGameLayer::onTouchBegan(Touch*, Event*) {
    if (touchOn_) isHolding_ = true;
    return true;
}

// Once touchOn_ is false a release no longer clears isHolding_, so code that turns touches off
// must clear it too, as strike and the scene's clock do.
void BirdFlyGameLayer::onTouchEnded(Touch*, Event*) {
    if (touchOn_) isHolding_ = false;
}

void BirdFlyGameLayer::onTouchCancelled(Touch*, Event*) {
    if (touchOn_) isHolding_ = false;
}

// All marks move by the same amount, which keeps the distances between them. A scroll of 600 turns
// marks at 800 and 4000 into 1400 and 4600.
void BirdFlyGameLayer::shiftMarks(float scroll) {
    nextSpawnX_ += scroll;
    stageX2_ += scroll;
    stageX3_ += scroll;
    stageX4_ += scroll;
}

// With low 300 and high 250 the range collapses to 300 to 300, so the result is 300.
int BirdFlyGameLayer::drawInRange(int low, int high, const char* what) {
    if (high < low) {
        log("BirdFlyGameLayer: the %s range %d to %d is turned round; %d is used", what, low, high, low);
        high = low;
    }
    return createRandomInt(low, high);
}

void BirdFlyGameLayer::CreatWhiteBalloon_BlackBalloon() {
    const float x = bird_->getPositionX();
    if (x <= nextSpawnX_) return;
    int kind = BirdFlyElement::kHeart;
    // Checked from the farthest stage down, since a bird past stage 4 is past the others too. Of
    // the 99 draws, 61 to 99 give a thunder cloud, 41 to 60 a black balloon, 21 to 40 a white one
    // and 1 to 20 a heart.
    if (x > stageX4_) {
        const int r = createRandomInt(1, 99);
        kind = r > 60 ? BirdFlyElement::kThunderCloud
                      : (r > 40 ? BirdFlyElement::kBlackBalloon : (r > 20 ? BirdFlyElement::kWhiteBalloon : BirdFlyElement::kHeart));
    } else if (x > stageX3_) {
        const int r = createRandomInt(1, 99);
        kind = r > 50 ? BirdFlyElement::kBlackBalloon : (r > 25 ? BirdFlyElement::kWhiteBalloon : BirdFlyElement::kHeart);
    } else if (x > stageX2_) {
        const int r = createRandomInt(1, 99);
        kind = r > 40 ? BirdFlyElement::kWhiteBalloon : BirdFlyElement::kHeart;
    }
    int n = 0;
    switch (kind) {
    case BirdFlyElement::kHeart: n = createRandomInt(1, 2); break;
    case BirdFlyElement::kBlackBalloon: n = createRandomInt(2, 3); break;
    default: n = createRandomInt(2, 5); break;
    }
    // The camera aims to hold the bird at a quarter of the window, so 0.25 + 0.8 = 1.05 widths
    // puts the first member's centre just past the right edge when window and design widths match.
    const float base = x + size_.width * 0.8f;
    float previousWidth = 0;
    float lastX = base;
    for (int i = 0; i < n; ++i) {
        const bool balloon = kind == BirdFlyElement::kWhiteBalloon || kind == BirdFlyElement::kBlackBalloon;
        const float rise = balloon ? dynamicValue(static_cast<float>(createRandomInt(1, 3))) : 0;
        // The gap is multiplied by the member's index, so the first stands at base. For i = 2, a
        // draw of 40 and a previous width of 100, the offset is 2 * dynamicValue(140).
        const float memberX =
            base + static_cast<float>(i) * dynamicValue(static_cast<float>(createRandomInt(30, 50)) + previousWidth);
        BirdFlyElement* element = addObstacle(kind, memberX);
        if (!element) continue;
        element->setRiseSpeed(rise);
        previousWidth = element->getPicture()->getContentSize().width;
        lastX = memberX;
    }
    // Measured from the last member actually placed, or from base if none was, so the next group
    // starts only after the bird has passed this one.
    nextSpawnX_ = lastX + dynamicValue(static_cast<float>(createRandomInt(150, 300)));
}

BirdFlyElement* BirdFlyGameLayer::addObstacle(int kind, float x) {
    if (kind < BirdFlyElement::kHeart || kind > BirdFlyElement::kThunderCloud) return nullptr;
    const ObstacleLook& look = kLooks[kind];
    BirdFlyElement* element = BirdFlyElement::create(kind, path(look.picture));
    if (!element) return nullptr;
    const float pictureHeight = element->getPicture()->getContentSize().height;
    const float windowHeight = Director::getInstance()->getWinSize().height;
    // Taken from the real window height, not the design height, so a tall picture or low window
    // can push it below the lower bound; drawInRange handles that.
    const int top = static_cast<int>(windowHeight - dynamicValue(100) - pictureHeight);
    int y = 0;
    switch (kind) {
    case BirdFlyElement::kHeart:
        y = drawInRange(static_cast<int>(size_.height * 0.35f), top, "heart");
        break;
    case BirdFlyElement::kThunderCloud:
        y = drawInRange(static_cast<int>(size_.height * 0.5f), top, "thunder cloud");
        break;
    default:
        // Balloons start around the bottom edge and rise into view: a design height of 640 gives y
        // from -64 to 128.
        y = createRandomInt(static_cast<int>(-size_.height * 0.1f), static_cast<int>(size_.height * 0.2f));
        break;
    }
    element->setPosition(x, static_cast<float>(y));
    if (look.string) {
        if (Sprite* string = Sprite::create(path(look.string))) {
            // Anchored at its top and hung from the picture's lower edge. It is added before the
            // picture, so the picture is drawn over it.
            string->setAnchorPoint(Vec2(0.5f, 1));
            string->setPosition(0, -pictureHeight / 2);
            element->addChild(string);
        }
    }
    element->addPicture();
    addChild(element, 1);
    element->scheduleUpdate();
    return element;
}

void BirdFlyGameLayer::strike() {
    touchOn_ = false;
    isHolding_ = false;
    if (Sprite* picture = bird_->getPicture()) {
        // The flapping action must stop first, or its next frame would replace the struck picture.
        picture->stopAllActions();
        picture->setTexture(path("n4.png"));
    }
    if (Sprite* lightning = Sprite::create(path("dian1.png"))) {
        lightning->setPosition(bird_->getPosition());
        addChild(lightning, 2);
        lightning->runAction(Sequence::create(Animate::create(framesOf({"dian1.png", "dian2.png", "dian1.png", "dian2.png"})),
                                              FadeOut::create(0.2f)));
    }
    bird_->setXSpeed(0);
}
