/*
 * Builds the hub scene and handles the taps on it. scene() creates the hub and sets its cell
 * count; the first update then opens the grid, with this object as the delegate that supplies the
 * cells. If getCoin is not zero, that update also starts two timers: one sends a coin picture
 * across the top bar, the other raises the counter to the stored total. Until the total is
 * reached, coinsSettled_ is false and both tap handlers return early. getCoin and globle_GameId
 * are globals that outlive the hub.
 */
#include "minigames/framework/MiniGameMainPage.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameBgLayer.h"
#include "minigames/framework/MiniGameImageLabelSprite.h"
#include "minigames/framework/MiniGameReminder.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScrollView.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/CoinMath.h"
#include "services/GameDataService.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

constexpr int kStickeeKind = 1;
constexpr const char* kCloseKey = "MiniGameMainPage::goBack";
constexpr float kCoinLabelScale = 0.6f;
constexpr const char* kCoinCountKey = "MiniGameMainPage::addCoinUpdate";
constexpr const char* kCoinFlyKey = "MiniGameMainPage::moveCoinToAim";
constexpr float kCoinFlySeconds = 0.5f;
// The count starts later than the 0.5 s flight ends, so the coin has about reached the counter
// before the number moves.
constexpr float kCountDelay = 0.6f;
constexpr float kCountInterval = 0.05f;
constexpr int kLargestCountStep = 10;

} // namespace

Scene* MiniGameMainPage::scene(int, bool keepProp) {
    if (!keepProp) MiniGameSharedService::getGameInstance()->clearPropInfoNode();
    Scene* scene = Scene::create();
    if (MiniGameBgLayer* background = MiniGameBgLayer::layerWithFile(MiniGameUtil::getUICommonPath("bg.png")))
        scene->addChild(background, 0);
    if (MiniGameMainPage* hub = create()) {
        scene->addChild(hub, 1);
        // The count is 0 until set here, and it has to be in place before the first update opens
        // the grid.
        hub->setCellCount(kCellCount);
        scene->addChild(hub->topBarLayer_.get(), 4);
    }
    return scene;
}

MiniGameMainPage* MiniGameMainPage::create() { return createWithInit<MiniGameMainPage>(); }

bool MiniGameMainPage::init() {
    PXAD::showAD(false);
    if (!MiniGameBaseLayer::init()) return false;
    PXAD::showStickee(false, kStickeeKind);
    size_ = kMiniGameSizeDevice;
    // The RefPtr keeps the layer alive between init and scene(), as it is no child of the hub and
    // has no parent until scene() adds it.
    topBarLayer_ = Layer::create();
    MiniGameUtil::scaleLayerToMiddleTop(topBarLayer_.get(), size_);

    if (Sprite* bar = Sprite::create(MiniGameUtil::getUICommonPath("bar1.png"))) {
        const Size b = bar->getContentSize();
        bar->setPosition(size_.width / 2, size_.height - b.height / 2);
        // Only the width is stretched to the window; everything added to the bar is stretched
        // sideways by the same factor.
        bar->setScaleX(size_.width / b.width);
        if (Sprite* flower = minigame::addCommonSprite(bar, "hua2.png", Vec2(0, b.height / 2)))
            flower->setAnchorPoint(Vec2(0, 0.5f));
        // Comes after the bar is placed and stretched, because the coin's target is worked out
        // through the bar's transform.
        addCoinCounter(bar);
        closeButton_ = minigame::addCommonButton(
            bar, "guanbi1.png", "guanbi2.png", [this](Ref* sender) { closeMainPage(sender); },
            [b](const Size& button) { return Vec2(b.width - button.width / 2, b.height / 2); });
        topBarLayer_->addChild(bar, 5);
    }
    scheduleUpdate();
    return true;
}

void MiniGameMainPage::addCoinCounter(Node* bar) {
    const Size b = bar->getContentSize();
    Sprite* counter = minigame::addCommonSprite(bar, "goldbar 2.png", Vec2(b.width / 2, b.height / 2));
    if (!counter) return;
    const Size c = counter->getContentSize();
    // The stored total already holds the credited coins, so the counter starts lower by getCoin:
    // 120 stored with 30 credited starts at 90. INT_MIN has no positive counterpart in an int, so
    // it is replaced by INT_MAX rather than negated.
    shownCoins_ = addCoinsSaturated(GameDataService::getGameInstance()->getCurrentCoins(), getCoin > INT_MIN ? -getCoin : INT_MAX);
    coinLabel_ = MiniGameImageLabelSprite::node();
    coinLabel_->mapDigits(&MiniGameUtil::getUICommonPath, "score_");
    coinLabel_->setPosition(0.3f * c.width, 0.2f * c.height);
    coinLabel_->setScale(kCoinLabelScale);
    coinLabel_->setNumber(shownCoins_, MiniGameImageLabelSpriteTextAlignmentLeft);
    counter->addChild(coinLabel_);
    // This game shows no coin count.
    counter->setVisible(false);
    coinCounter_ = counter;
    // The top bar layer sits at the window's origin, so its space is the window's.
    coinTarget_ = bar->convertToWorldSpace(Vec2(counter->getPositionX() - 0.32f * c.width, b.height / 2));
}

void MiniGameMainPage::startCoinFlyIn() {
    coinsSettled_ = false;
    // A tenth of the gain per tick, held between 1 and 10: 50 coins give steps of 5 and ten ticks,
    // 7 coins give steps of 1, and 250 coins give steps of 10 and 25 ticks.
    countStep_ = std::clamp(getCoin / kLargestCountStep, 1, kLargestCountStep);
    // Each cell's tag is its game number, so globle_GameId finds the played one. Without a grid or
    // a matching cell, this extra coin picture is left out.
    if (MiniGameScrollView* grid = findGrid())
        if (Node* played = grid->getCellMenu() ? grid->getCellMenu()->getChildByTag(globle_GameId) : nullptr) {
            const Size s = played->getContentSize();
            minigame::addCommonSprite(played, "jinbi1.png", Vec2(s.width / 2, s.height / 2), 1);
        }
    scheduleOnce([this](float delay) { moveCoinToAim(delay); }, 0, kCoinFlyKey);
    schedule([this](float delay) { addCoinUpdate(delay); }, kCountInterval, Scheduler::REPEAT_FOREVER, kCountDelay,
             kCoinCountKey);
}

void MiniGameMainPage::moveCoinToAim(float) {
    // The middle of the window serves as the start when the played cell cannot be found.
    Vec2 from(size_.width / 2, size_.height / 2);
    if (MiniGameScrollView* grid = findGrid())
        if (Node* played = grid->getCellMenu() ? grid->getCellMenu()->getChildByTag(globle_GameId) : nullptr)
            from = played->convertToWorldSpaceAR(Vec2());
    flyingCoin_ = minigame::addCommonSprite(topBarLayer_.get(), "jinbi1.png", from, 10);
    // Without the picture there is no flight, but the count runs on its own timer and still
    // settles.
    if (!flyingCoin_) return;
    if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(MiniGameUtil::getUICommonPath("gold.plist"))) {
        const Size s = flyingCoin_->getContentSize();
        sparkle->setPosition(s.width / 2, s.height / 2);
        flyingCoin_->addChild(sparkle);
    }
    flyingCoin_->runAction(MoveTo::create(kCoinFlySeconds, coinTarget_));
}

void MiniGameMainPage::addCoinUpdate(float) {
    const int total = GameDataService::getGameInstance()->getCurrentCoins();
    // The total is read afresh on each tick and caps the count: from 98 towards 100 with a step of
    // 5, it stops at 100. After a negative getCoin the count starts above the total and drops to
    // it on the first tick.
    shownCoins_ = std::min(total, addCoinsSaturated(shownCoins_, countStep_));
    if (coinLabel_) coinLabel_->setNumber(shownCoins_, MiniGameImageLabelSpriteTextAlignmentLeft);
    if (shownCoins_ < total) return;
    unschedule(kCoinCountKey);
    if (flyingCoin_) {
        flyingCoin_->removeFromParentAndCleanup(true);
        flyingCoin_ = nullptr;
    }
    // Clearing the global keeps the next hub from playing the fly-in again; the flag then lets
    // cells and close respond.
    getCoin = 0;
    coinsSettled_ = true;
}

void MiniGameMainPage::update(float) {
    // Called every frame, but only the first does the work. By then the hub's scene is the running
    // one, which findGrid depends on.
    if (gridShown_) return;
    gridShown_ = true;
    MiniGameScrollView::showPopupScrollViewWithDelegate(this);
    // Follows the opening of the grid, since the fly-in looks there for the played cell.
    if (getCoin != 0) startCoinFlyIn();
}

MiniGameScrollView* MiniGameMainPage::findGrid() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // Looks exactly two levels down: the grid is expected in a holder that is itself a child of
    // the scene.
    for (Node* holder : scene->childrenInOrder())
        for (Node* child : holder->childrenInOrder())
            if (auto* grid = dynamic_cast<MiniGameScrollView*>(child)) return grid;
    return nullptr;
}

MenuItem* MiniGameMainPage::itemInScrollViewAtIndex(MiniGameScrollView*, int index) {
    MenuItemImage* cell = MenuItemImage::create(MiniGameUtil::getUICommonPath("gbar1.png"),
                                                MiniGameUtil::getUICommonPath("gbar2.png"),
                                                [this](Ref* sender) { selectCellInScrollItemMenuCallFunc(sender); });
    if (!cell) return nullptr;
    // Cells count from 0 and games from 1, so index 0 gets tag 1 and the icon "game1.png". The tag
    // is read back by the tap handler and by the fly-in.
    const int gameId = index + 1;
    cell->setTag(gameId);
    const std::string icon = "game" + std::to_string(gameId) + ".png";
    const Size s = cell->getContentSize();
    minigame::addCommonSprite(cell, icon.c_str(), Vec2(s.width / 2, s.height / 2));
    return cell;
}

void MiniGameMainPage::selectCellInScrollItemMenuCallFunc(Ref* sender) {
    auto* cell = dynamic_cast<Node*>(sender);
    if (!cell || !coinsSettled_) return;
    minigame::playButtonSound();
    const int gameId = cell->getTag();
    // Stored before the push because later screens read the global; the pause screen copies it
    // when constructed.
    globle_GameId = gameId;
    Director::getInstance()->pushScene(MiniGameReminder::scene(gameId));
}

void MiniGameMainPage::closeMainPage(Ref*) {
    if (!coinsSettled_) return;
    if (closeButton_) closeButton_->setEnabled(false);
    minigame::playButtonSound();
    scheduleOnce([this](float delay) { goBack(delay); }, kCloseDelay, kCloseKey);
}

void MiniGameMainPage::goBack(float) { Director::getInstance()->popScene(); }
