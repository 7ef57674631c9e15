/*
 * Builds and steps the world the character climbs: the character, the camera that follows it,
 * platforms and a few clouds. `nextChunkY` is the height where the next chunk of platforms starts;
 * loading fills the first screen from it, and an update adds a chunk when the character comes
 * within a screen of it. Pattern and gap are drawn by height, with harder bands higher up. The
 * latest tilt sample is kept between frames and turned into sideways speed on each update.
 */
#include "minigames/games/jump/JumpGameLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/jump/BRFollow.h"
#include "minigames/games/jump/GameElement.h"
#include "minigames/games/jump/JumpPatterns.h"
#include "minigames/games/jump/Jumper.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

// Heights where the chunks get harder.
constexpr float kEasyBelow = 3840;
constexpr float kMiddleBelow = 8640;
constexpr float kWorldScreens = 100;

} // namespace

JumpGameLayer* JumpGameLayer::createLevel(MiniGameJumpScene* screen) {
    return createWithInit<JumpGameLayer>(&JumpGameLayer::initLevel, screen);
}

bool JumpGameLayer::initLevel(MiniGameJumpScene* forScreen) {
    screen = forScreen;  // before the build, which may ask for it
    return init() && loadLevel();
}

JumpGameLayer::~JumpGameLayer() = default;

bool JumpGameLayer::init() {
    if (!Layer::init()) return false;
    size = kMiniGameSizeDevice;
    nextChunkY = size.height * 0.5f;
    MiniGameUtil::scaleLayerToMiddleBottom(this, size);
    scheduleUpdate();
    setAccelerometerEnabled(true);
    setAccelerometerInterval(Director::getInstance()->getAnimationInterval());
    return true;
}

void JumpGameLayer::onAcceleration(Acceleration* sample, Event*) {
    if (!sample) return;
    log("acc: x = %lf, y = %lf, z = %lf", sample->x, sample->y, sample->z);
    acceleration = *sample;
}

// The character comes first: the camera follows it and InitMatrix() measures from it.
bool JumpGameLayer::loadLevel() {
    jumper = Jumper::create(this);
    if (!jumper) return false;
    jumper->setPosition(size.width * 0.5f, size.height * 0.08f);
    jumper->setJumpSpeed(dynamicValue(8));
    jumper->setYSpeed(jumper->getJumpSpeed());
    addChild(jumper, 2);
    jumper->scheduleUpdate();
    jumper->runHopAnimation();

    follow = BRFollow::create(jumper, Rect(0, 0, size.width, size.height * kWorldScreens));
    if (!follow) return false;
    runAction(follow);
    // Puts the camera in place before the first frame, by the engine's own step, which leaves the
    // backgrounds alone.
    follow->Follow::step(0);

    InitMatrix();

    const int clouds = createRandomInt(2, 4);
    float y = size.height * 0.5f;
    for (int i = 0; i < clouds; ++i) {
        const std::string file = "yun" + std::to_string(createRandomInt(2, 4)) + ".png";
        GameElement* cloud = GameElement::create(this, file.c_str(), GameElement::CLOUD);
        if (!cloud) continue;
        y += rand_0_1() * size.height * 0.5f + cloud->getPicture()->getContentSize().height;
        const float x = rand_0_1() * size.width * 0.4f + size.width * 0.3f;
        cloud->setPosition(x, y);
        addChild(cloud, 0);
        cloud->scheduleUpdate();
    }
    return true;
}

// Fills until the next chunk would start a screen or more above the character: with a height of
// 800 and the character at 64, until nextChunkY reaches 864.
void JumpGameLayer::InitMatrix() {
    while (!chunksStopped && size.height > nextChunkY - jumper->getPositionY()) buildChunk(createRandomInt(0, 5));
}

// A failed chunk leaves nextChunkY where it was, so without the stop flag the loop in InitMatrix()
// would not end.
void JumpGameLayer::buildChunk(int t) {
    if (InitOneMatrix(t)) return;
    // Without a cell size the world cannot grow; asking again each frame would change nothing.
    chunksStopped = true;
    log("JumpGameLayer: no platform cell \"%s\", no more chunks are built", MiniGameUtil::getJumpPath("d10.png"));
}

// Here matrixWidth counts the rows and matrixHeight the columns: with 4 columns, row 2, column 1
// is cell 9. Out of range reads as an empty cell.
int JumpGameLayer::getMatrixInfo(int t, int row, int column) {
    if (t < 0 || t >= kJumpPatterns || row < 0 || row >= matrixWidth[t] || column < 0 || column >= matrixHeight[t])
        return 0;
    return matrixCells[t][row * matrixHeight[t] + column];
}

int JumpGameLayer::choosePattern(float chunkY) {
    if (chunkY < kEasyBelow) return createRandomInt(0, 5);
    if (chunkY < kMiddleBelow) {
        const int easier = createRandomInt(0, 5);
        const int t = createRandomInt(5, 11);
        // Drawing the lowest number of the harder range hands over to the easier draw: 3 and 5
        // give 3, while 3 and 9 give 9.
        return t == 5 ? easier : t;
    }
    const int easier = createRandomInt(6, 11);
    const int t = createRandomInt(11, 20);
    return t == 11 ? easier : t;
}

float JumpGameLayer::gapAbove(float lastY) {
    float gap = 0;
    if (lastY < kEasyBelow) {
        gap = createRandomInt(0, 10) <= 4 ? 80 : 160;
    } else if (lastY < kMiddleBelow) {
        gap = createRandomInt(0, 10) <= 4 ? 200 : 160;
    } else {
        const int r = createRandomInt(0, 11);
        gap = r <= 3 ? 220 : r <= 7 ? 200 : 240;
    }
    return dynamicValue(gap * 0.5f);
}

bool JumpGameLayer::InitOneMatrix(int t) {
    if (t < 0 || t >= kJumpPatterns) return false;
    // Only measured, not added: its size spaces the cells whichever picture each one gets.
    Sprite* reference = Sprite::create(MiniGameUtil::getJumpPath("d10.png"));
    if (!reference) return false;
    const float w = reference->getContentSize().width;
    const float h = reference->getContentSize().height;
    const float columnGap = dynamicValue(static_cast<float>(matrixDisX[t]) * 0.5f);
    const float rowGap = dynamicValue(static_cast<float>(matrixDisY[t]) * 0.5f);
    const float rowShift = dynamicValue(matrixDisOffX[t] * 0.5f) * w;
    const float range = dynamicValue(static_cast<float>(matrixRandomMax[t]) * 0.5f);
    // With a width of 480, a range of 100 and cells 60 wide, pattern 8 starts its first column
    // between 350 and 450, the others between 30 and 130.
    float startX = 0;
    if (t == 8)
        startX = static_cast<float>(createRandomInt(static_cast<int>(size.width - range), static_cast<int>(size.width))) - w * 0.5f;
    else
        startX = static_cast<float>(createRandomInt(0, static_cast<int>(range))) + w * 0.5f;
    // Kept apart because nextChunkY moves as rows are placed.
    const float base = nextChunkY;
    for (int i = 0; i < matrixWidth[t]; ++i)
        for (int j = 0; j < matrixHeight[t]; ++j) {
            if (getMatrixInfo(t, i, j) != 1) continue;
            const std::string file = "d" + std::to_string(createRandomInt(1, 16)) + ".png";
            GameElement* platform = GameElement::create(this, file.c_str(), GameElement::PLATFORM);
            if (!platform) continue;
            const float x = static_cast<float>(j) * (w + columnGap) + startX + static_cast<float>(i) * rowShift;
            const float y = base + static_cast<float>(i) * (h + rowGap);
            platform->setPosition(x, y);
            addChild(platform, 1);
            platform->scheduleUpdate();
            // Ends at the highest row that got a platform; a cell whose picture is missing does
            // not count.
            nextChunkY = y;
        }
    // The gap goes by the last row, before the addition: a row at 3800 still gets an easy gap,
    // being below 3840.
    nextChunkY += h + gapAbove(nextChunkY);
    return true;
}

// Adds at most one chunk a frame, unlike the loop at the start.
void JumpGameLayer::MatrixUpdate() {
    if (!chunksStopped && size.height > nextChunkY - jumper->getPositionY()) buildChunk(choosePattern(nextChunkY));
}

void JumpGameLayer::didOperate() {
    // Tilt past the limit gives no more speed.
    const float x = std::clamp(static_cast<float>(acceleration.x), -kTiltLimit, kTiltLimit);
    jumper->setXSpeed(x * kTiltSpeed * 1);
}

void JumpGameLayer::update(float) {
    didOperate();
    MatrixUpdate();
}
