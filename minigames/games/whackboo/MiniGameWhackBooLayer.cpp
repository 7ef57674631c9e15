/*
 * Lays out the holes with their hidden targets, keeps the round's clock and answers taps. update()
 * counts frames for the clock and the end of the round, while two timers beside it drive the spawn
 * step and the count of seconds played. A tap reaches selectCardItemMenuCallFunc() through the
 * item's callback; it shifts framesPlayed_ for a clock or a bomb and leaves the fade-out and score
 * display to the item. runState_ stops both the clock and the seconds count outside a running
 * round.
 */
#include "minigames/games/whackboo/MiniGameWhackBooLayer.h"

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

int MiniGameWhackBooLayer::score = 0;
int spriteTypeArry[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

namespace {

constexpr float kSecondSeconds = 1.0f;
constexpr float kPopOutDistance = 140;
// The full round in seconds: kRoundFrames / kFramesPerSecond = 2700 / 60.
constexpr int kHudStartSeconds = 45;
constexpr int kFramesPerSecond = 60;

} // namespace

Scene* MiniGameWhackBooLayer::scene() {
    MiniGameWhackBooLayer* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->hud_);
    if (!scene) return nullptr;
    // update() leaves the HUD alone while the round waits, so the full time and a zero score are
    // put up here.
    if (game->hud_) game->hud_->getScoreAndTimer(kHudStartSeconds, 0);
    // Must follow assemble(): the count-down is added to this layer's parent, which a layer
    // outside a scene does not have.
    game->initCountDownLayer();
    return scene;
}

MiniGameWhackBooLayer* MiniGameWhackBooLayer::create() { return createWithInit<MiniGameWhackBooLayer>(); }

bool MiniGameWhackBooLayer::init() {
    if (!MiniGameBaseLayer::init()) return false;
    PXAD::showAD(true);
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    bestScore_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    size_ = kMiniGameSizeDevice;
    // The score is static and outlives the layer, so the last round's value would carry over
    // without this.
    score = 0;
    roundLength_ = kRoundFrames;
    runState_ = kRunning;
    confirmedStep_ = 1;
    startedStep_ = 1;
    quota_.fill(-1);
    used_.fill(0);

    MiniGameUtil::scaleLayerToMiddleBottom(this, size_);
    scaleFactor_ = 1.0f;

    // The slots have to exist before resetCardTypeInfo() clears them.
    for (int i = 0; i < kHoles; ++i) plan_.pushBack(whackSelectState::create());
    resetCardTypeInfo();
    initAllCardItem();

    scheduleUpdate();
    schedule([this](float dt) { createWhack(dt); }, kSpawnSeconds, "createWhack");
    schedule([this](float dt) { updateTime(dt); }, kSecondSeconds, "updateTime");
    return true;
}

bool MiniGameWhackBooLayer::onTouchBegan(Touch*, Event*) { return true; }

void MiniGameWhackBooLayer::initAllCardItem() {
    const float stepX = 200 * scaleFactor_;
    const float stepY = 185 * scaleFactor_;
    // The middle hole lies at half the width and 0.4 of the height; columns are 200 apart and rows
    // 185, with row 0 at the top.
    const float x0 = size_.width * 0.5f - stepX;
    const float y0 = size_.height * 0.4f + stepY;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Sprite* hole = Sprite::create(MiniGameUtil::getWhackBooPath("dong2.png"));
            if (!hole) continue;
            hole->setPosition(x0 + static_cast<float>(j) * stepX, y0 - static_cast<float>(i) * stepY);
            addChild(hole);
            const Size holeSize = hole->getContentSize();

            const char* picture = MiniGameUtil::getWhackBooPath("coins2.png");
            MiniGameWhackItem* item = MiniGameWhackItem::createCardItem(
                picture, picture, picture, [this](MiniGameWhackItem* hit) { selectCardItemMenuCallFunc(hit); });
            if (item) {
                // Tags run from 1 to 9 row by row: row 2, column 1 gives 3 x 2 + 1 + 1 = 8.
                item->setTag(3 * i + j + 1);
                item->setAnchorPoint(Vec2(0.5f, 0.5f));
                const Vec2 rest(holeSize.width * 0.5f, holeSize.height * 0.25f);
                item->setPosition(rest);
                item->setInitPosition(rest);
                item->setVisible(false);
                items_.pushBack(item);
                Menu* menu = Menu::create(item, nullptr);
                // With the menu at the hole's origin, the item's rest position counts in the
                // hole's own coordinates.
                menu->setPosition(Vec2(0, 0));
                hole->addChild(menu, 1);
            }

            // The rim is drawn above the menu (2 over 1), so it covers the part of a target that
            // is still in the hole.
            if (Sprite* rim = Sprite::create(MiniGameUtil::getWhackBooPath("dong1.png"))) {
                rim->setPosition(holeSize.width * 0.5f, holeSize.height * 0.5f);
                hole->addChild(rim, 2);
            }
        }
    }
}

void MiniGameWhackBooLayer::initCountDownLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    runState_ = kWaiting;
}

void MiniGameWhackBooLayer::goStart() { runState_ = kRunning; }

void MiniGameWhackBooLayer::update(float) {
    if (runState_ != kRunning) return;
    ++framesPlayed_;
    const int secondsLeft =
        static_cast<int>(static_cast<float>(roundLength_ - framesPlayed_) / static_cast<float>(kFramesPerSecond));
    if (hud_) hud_->getScoreAndTimer(secondsLeft, score);
    // The fraction is dropped, so with no clock or bomb hit the round ends at frame 2641, where 59
    // / 60 becomes 0. The test is <= because a bomb can jump the count past the end: 2600 + 300
    // leaves -200 frames.
    if (secondsLeft <= 0) {
        if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        runState_ = kOver;
    }
}

void MiniGameWhackBooLayer::updateTime(float) {
    // Counted apart from framesPlayed_, which clocks and bombs shift, so those hits do not change
    // the seconds played.
    if (runState_ == kRunning) ++secondsPlayed_;
}

void MiniGameWhackBooLayer::selectCardItemMenuCallFunc(MiniGameWhackItem* item) {
    if (!item || item->getState() != MiniGameWhackItem::kUp) return;
    const int kind = item->getKind();
    // The first tap on a shielded coin only takes the shield off and shows a plain coin, without
    // scoring. The item stays up, and a second tap finds no shield and goes on to the switch.
    if (kind == whackTypeShieldedCoin && item->isShielded()) {
        item->setShielded(false);
        item->showKindPicture(whackTypeCoin);
        minigame::playEffect("WhackBoo_baohu.mp3");
        return;
    }
    switch (kind) {
    case whackTypeBomb:
        // Time is changed by moving the frames played: at frame 1000 a bomb makes it 1300, and the
        // clock falls from 28 to 23. A clock target does the reverse.
        framesPlayed_ += kClockFrames;
        minigame::playEffect("WhackBoo_boom.mp3");
        break;
    case whackTypeClock:
        framesPlayed_ -= kClockFrames;
        minigame::playEffect("WhackBoo_time.mp3");
        break;
    case whackTypeDoubleCoin:
        minigame::playEffect("WhackBoo_coin.mp3");
        break;
    default:
        minigame::playEffect("WhackBoo_normal.mp3");
        break;
    }
    item->bSelectedAndFadeOut();
    item->displayScore();
}

void MiniGameWhackBooLayer::ToResult() { MiniGameScoreRule::ToResult(kGameId, score, bestScore_); }

int MiniGameWhackBooLayer::random() { return static_cast<int>(engine::random_lrand48()); }

bool MiniGameWhackBooLayer::bPicSelected(whackType kind, int n) const {
    // Looks only at even slots within the first n, with n rounded down to even: n = 5 checks slots
    // 0 and 2, n = 9 checks 0, 2, 4 and 6.
    for (int slot = 0; slot < 2 * (n / 2) && slot < kHoles; slot += 2)
        if (planKind(slot) == kind) return true;
    return false;
}

bool MiniGameWhackBooLayer::bTypeSelected(int value) {
    for (int entry : spriteTypeArry)
        if (entry == value) return true;
    return false;
}

void MiniGameWhackBooLayer::initCardInfo(MiniGameWhackItem* item) {
    if (!item) return;
    // One draw, then the first slot not taken from there on (wrapping): drawing again until a
    // free slot comes up could go on for ever.
    const size_t start = static_cast<size_t>(random() % kHoles);
    // Visits each slot at most once: from start 7 the order is 7, 8, 0, 1 and on to 6. When every
    // slot is taken the item is left as it was.
    for (size_t k = 0; k < plan_.size(); ++k) {
        whackSelectState* slot = plan_.at((start + k) % plan_.size());
        if (slot->taken) continue;
        slot->taken = true;
        item->initCardPicType(slot->kind);
        return;
    }
}
