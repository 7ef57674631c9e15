/*
 * Sets up the tilt jump's screen and steers its round through gameState. At 0 the character moves
 * and, once it climbs, the score is shown; the character sets 1 when it has fallen too far;
 * update() then puts up the game-over layer and moves on to 2. The tap layer's goStart() only arms
 * the character, which launches itself when its current hop lands.
 */
#include "minigames/games/jump/MiniGameJumpScene.h"

#include "engine/platform/UserDefault.h"
#include "engine/render/GLConstants.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameTapLayer.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/games/jump/JumpGameLayer.h"
#include "minigames/games/jump/Jumper.h"
#include "services/SizeDevice.h"

using namespace engine;

Scene* MiniGameJumpScene::scene() {
    MiniGameJumpScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer);
    if (!scene) return nullptr;
    game->initTapLayer(scene);
    return scene;
}

void MiniGameJumpScene::initTapLayer(Scene* scene) {
    if (MiniGameTapLayer* tap = MiniGameTapLayer::create(this)) scene->addChild(tap, MiniGameRoundScene::kOverlayZ);
}

// The table must hold an entry for kGameId, since the result of find() is used unchecked. A best
// score not yet stored reads as 0.
MiniGameJumpScene::MiniGameJumpScene()
    : bestScore(UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0)) {}

bool MiniGameJumpScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    size = kMiniGameSizeDevice;

    skyBackground = Sprite::create(MiniGameUtil::getJumpPath("bj1.png"));
    if (!skyBackground) return false;
    skyBackground->setAnchorPoint(Vec2(0, 0));
    skyBackground->setPosition(0, 0);
    if (Texture2D* texture = skyBackground->getTexture()) {
        Texture2D::TexParams params;
        params.minFilter = GL_LINEAR;
        params.magFilter = GL_LINEAR;
        params.wrapS = GL_CLAMP_TO_EDGE;
        // Vertical repeat is needed for the stretched rect below: the picture tiles upward over
        // 100 screen heights in a single sprite. With clamping its edge row would be drawn out
        // instead.
        params.wrapT = GL_REPEAT;
        texture->setTexParameters(params);
    }
    Rect rect = skyBackground->getTextureRect();
    rect.size.height = size.height * kSkyScreens;
    skyBackground->setTextureRect(rect);
    addChild(skyBackground, -1);

    groundBackground = Sprite::create(MiniGameUtil::getJumpPath("bj3.png"));
    if (!groundBackground) return false;
    groundBackground->setAnchorPoint(Vec2(0, 0));
    groundBackground->setPosition(0, 0);
    const Size ground = groundBackground->getContentSize();
    // Each axis is scaled on its own to fill one screen, so a picture 480 wide on a 960 screen
    // gets an x scale of 2. An empty picture skips the division.
    if (ground.width > 0 && ground.height > 0)
        groundBackground->setScale(size.width / ground.width, size.height / ground.height);
    addChild(groundBackground, -1);

    gameLayer = JumpGameLayer::createLevel(this);
    if (!gameLayer) return false;
    addChild(gameLayer, 1);
    scheduleUpdate();
    return true;
}

void MiniGameJumpScene::update(float) {
    Jumper* jumper = gameLayer ? gameLayer->getJumper() : nullptr;
    // uiLayer is filled in by scene() after init(), hence the null check. The time is passed as 0
    // because this game has no clock.
    if (gameState == 0 && jumper && jumper->getState() == Jumper::CLIMBING && uiLayer)
        uiLayer->getScoreAndTimer(0, score);
    if (gameState == 1) {
        if (Node* holder = getParent()) holder->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        // Leaving 1 at once keeps the next frame from adding a second game-over layer.
        gameState = 2;
    }
}

void MiniGameJumpScene::goStart() {
    gameState = 0;
    if (Jumper* jumper = gameLayer ? gameLayer->getJumper() : nullptr) jumper->setState(Jumper::STARTED);
}

void MiniGameJumpScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score, bestScore); }
