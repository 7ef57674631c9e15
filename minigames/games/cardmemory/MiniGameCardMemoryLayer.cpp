/*
 * Deals sixteen cards as eight pairs and runs the round from taps. resetCardTypeInfo fills the
 * slots two by two, and initAllCardItem then gives each card a random undealt slot. A tap goes to
 * selectCardItemMenuCallFunc, which tracks the open pair, while the cards animate and judge the
 * match themselves. They lower the static score, and update reads it along with the card states to
 * decide when the round is over.
 */
#include "minigames/games/cardmemory/MiniGameCardMemoryLayer.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "services/PXAD.h"
#include "services/SizeDevice.h"

using namespace engine;

int MiniGameCardMemoryLayer::score = MiniGameCardMemoryLayer::kStartScore;
int cardMemoryPicTypeArry[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

namespace {

// A random choice among `n`: the engine's 31-bit draw modulo n.
int drawBelow(int n) { return static_cast<int>(engine::Random::instance().next31() % static_cast<uint32_t>(n)); }

// First and second picture of each group: 2g and 2g + 1.
constexpr int kFirstPicOfGroup[9] = {0, 2, 4, 6, 8, 10, 12, 14, 16};
constexpr int kSecondPicOfGroup[9] = {1, 3, 5, 7, 9, 11, 13, 15, 17};

} // namespace

Scene* MiniGameCardMemoryLayer::scene() {
    MiniGameCardMemoryLayer* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer_);
    if (!scene) return nullptr;
    // Must follow assemble, because the countdown is added to the layer's parent.
    game->initCountDownLayer();
    return scene;
}

MiniGameCardMemoryLayer* MiniGameCardMemoryLayer::create() { return createWithInit<MiniGameCardMemoryLayer>(); }

bool MiniGameCardMemoryLayer::init() {
    if (!MiniGameBaseLayer::init()) return false;
    PXAD::showAD(true);

    bestScore_ = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);
    size_ = kMiniGameSizeDevice;
    waitingFirstCard_ = true;
    firstCard_ = nullptr;
    secondCard_ = nullptr;
    // The score is static and outlives the layer, so each round has to reset it.
    score = kStartScore;
    gameState_ = kPlaying;

    MiniGameUtil::scaleLayerToMiddleBottom(this, size_);
    cardScale_ = 1.0f;

    cardMenu_ = Menu::create();
    cardMenu_->setAnchorPoint(Vec2(0, 0));
    cardMenu_->setPosition(Vec2(0, 0));
    addChild(cardMenu_, 3);

    // The slots must exist before the next two calls, which fill them and deal from them.
    for (int i = 0; i < kCards; ++i) cardTypes_.pushBack(CarTpye::create());

    resetCardTypeInfo();
    initAllCardItem();
    scheduleUpdate();
    return true;
}

void MiniGameCardMemoryLayer::initCountDownLayer() {
    if (Node* parent = getParent()) parent->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    // Holds update back until goStart, so neither the score display nor the end check runs during
    // the countdown.
    gameState_ = kWaiting;
}

void MiniGameCardMemoryLayer::goStart() { gameState_ = kPlaying; }

void MiniGameCardMemoryLayer::ToResult() { MiniGameScoreRule::ToResult(kGameId, score, bestScore_); }

bool MiniGameCardMemoryLayer::bTypeSelected(int group) const {
    // Entries not yet drawn hold -1, which matches no group.
    for (int chosen : cardMemoryPicTypeArry)
        if (chosen == group) return true;
    return false;
}

bool MiniGameCardMemoryLayer::bPicSelected(int type, int count) const {
    for (int i = 0; i < count && i < static_cast<int>(cardTypes_.size()); i += 2)
        if (cardTypes_.at(static_cast<size_t>(i))->cardPicType == type) return true;
    return false;
}

void MiniGameCardMemoryLayer::resetCardTypeInfo() {
    // Cleared first, or the groups of an earlier deal would count as taken.
    for (int& chosen : cardMemoryPicTypeArry) chosen = -1;
    for (CarTpye* slot : cardTypes_) {
        slot->cardPicType = CarTpye::kNone;
        slot->isDealt = false;
    }
    // Eight distinct groups of the nine; a repeated draw is drawn again for the same pair.
    for (int i = 0; i < kPairs;) {
        // At most seven of the nine groups are taken when a draw is made, so a free one remains to
        // be found.
        const int group = drawBelow(kGroups);
        if (bTypeSelected(group)) continue;
        cardMemoryPicTypeArry[i] = group;
        // Draws 0 to 50 take the second picture, 51 in 100. Only one picture of a group enters a
        // deal, so its two pictures never lie on the table together.
        const int type = drawBelow(100) <= 50 ? kSecondPicOfGroup[group] : kFirstPicOfGroup[group];
        // Pair 3, for example, fills slots 6 and 7 with the same type.
        for (int s = 2 * i; s <= 2 * i + 1; ++s) {
            CarTpye* slot = cardTypes_.at(static_cast<size_t>(s));
            if (!slot) continue;
            slot->cardPicType = type;
            slot->isDealt = false;
        }
        ++i;
    }
}

void MiniGameCardMemoryLayer::initAllCardItem() {
    const float w = kCardWidth * cardScale_;
    const float h = kCardHeight * cardScale_;
    // Centres four columns on the screen: with a width of 640 and cards 150 wide, the centres are
    // 95, 245, 395 and 545. The rows are centred in the same way on 40 % of the height, from the
    // top down.
    const float x0 = size_.width / 2 - 2 * w + w / 2;
    const float y0 = 0.4f * size_.height + 2 * h - h / 2;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const char* back = MiniGameCardItem::backPicture();
            MiniGameCardItem* card = MiniGameCardItem::createCardItem(
                back, back, back, [this](MiniGameCardItem* tapped) { selectCardItemMenuCallFunc(tapped); });
            if (!card) continue;
            // Tags run from 1 to 16 by rows: row 1, column 2 gets 7.
            card->setTag(4 * i + j + 1);
            initCardInfo(card);
            card->setAnchorPoint(Vec2(0.5f, 0.5f));
            card->setPosition(x0 + static_cast<float>(j) * w, y0 - static_cast<float>(i) * h);
            cardMenu_->addChild(card);
            cards_.pushBack(card);
        }
    }
}

void MiniGameCardMemoryLayer::initCardInfo(MiniGameCardItem* card) {
    std::vector<size_t> free;
    for (size_t s = 0; s < cardTypes_.size(); ++s)
        if (!cardTypes_.at(s)->isDealt) free.push_back(s);
    // Also keeps drawBelow from taking a remainder by zero.
    if (free.empty() || !card) return;
    CarTpye* slot = cardTypes_.at(free[static_cast<size_t>(drawBelow(static_cast<int>(free.size())))]);
    // Marking the slot takes it out of later draws, so each slot goes to one card and each type
    // lands on two.
    slot->isDealt = true;
    card->initCardPicType(slot->cardPicType);
}

// Both cards must be set, which the caller checks first. A pair is settled when a mismatch has
// turned fully back or a match lies face up.
bool MiniGameCardMemoryLayer::openPairSettled() const {
    const int a = firstCard_->getCardState();
    const int b = secondCard_->getCardState();
    if (a == MiniGameCardItem::kFaceDown && b == MiniGameCardItem::kFaceDown) return true;
    return a == MiniGameCardItem::kFaceUp && b == MiniGameCardItem::kFaceUp && firstCard_->isPair(secondCard_);
}

void MiniGameCardMemoryLayer::selectCardItemMenuCallFunc(MiniGameCardItem* card) {
    // Matched cards stay face up and turning cards are in between, so neither reacts to a tap.
    if (!card || card->getCardState() != MiniGameCardItem::kFaceDown) return;
    // A finished pair is let go only here, at the next tap on a face-down card, which then opens a
    // new pair.
    if (firstCard_ && secondCard_ && openPairSettled()) {
        firstCard_ = nullptr;
        secondCard_ = nullptr;
        waitingFirstCard_ = true;
    }
    if (waitingFirstCard_) {
        waitingFirstCard_ = false;
        firstCard_ = card;
        card->turnFrontWithPreItem(nullptr);
        return;
    }
    if (secondCard_) return;  // the open pair is still turning
    secondCard_ = card;
    // The second card may be tapped while the first is still turning. It gets the first as partner
    // and judges the match when its own turn ends.
    card->turnFrontWithPreItem(firstCard_);
}

void MiniGameCardMemoryLayer::update(float) {
    if (gameState_ != kPlaying) return;
    int faceUp = 0;
    // A mismatched second card goes from turning up to turning back within one callback, so
    // sixteen cards face up means that all pairs were found.
    for (MiniGameCardItem* card : cards_)
        if (card->getCardState() == MiniGameCardItem::kFaceUp) ++faceUp;
    if (uiLayer_) uiLayer_->getScoreAndTimer(0, score);
    if (score <= 0 || faceUp == kCards) {
        if (Node* parent = getParent()) parent->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        // Stops later updates at the check above, so the overlay is added only once.
        gameState_ = kOver;
    }
}
