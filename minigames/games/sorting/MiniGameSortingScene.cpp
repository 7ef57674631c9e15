/*
 * Runs the sorting round as a small state machine stepped once a frame by update(). A swipe in
 * onTouchMoved() only judges the bottom item, stores the verdict and target, and raises isBusy
 * with animStep at 1. ChangeSortArray() then starts the actions, counts their frames in step 2 and
 * settles the stack, boxes and score; no swipe is judged while isBusy is set. The pictures in
 * actorIds must be drawn before the first items and the box labels, as both are made from them.
 */
#include "minigames/games/sorting/MiniGameSortingScene.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/actions/ActionBlink.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "minigames/framework/MiniGameCommomBgLayer.h"
#include "minigames/framework/MiniGameCountDownLayer.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameHelpers.h"
#include "minigames/framework/MiniGameRoundScene.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/framework/MiniGameTable.h"
#include "minigames/framework/MiniGameUtil.h"
#include "minigames/framework/MiniGameWidgets.h"
#include "services/SizeDevice.h"

using namespace engine;

namespace {

// Times 60 this must be an exact whole number, because ChangeSortArray() tests its frame counter
// against the product for equality: 0.25 x 60 = 15. With 0.33 the product is about 19.8, no frame
// would match and the item would stay busy until the round ended.
constexpr float kMoveSeconds = 0.25f;
// Must be at least kMaxBoxes, or ConfirmActorId() could not find a free picture for the last box
// and would loop for ever.
constexpr int kItemKinds = 16;
constexpr int kMaxSameRun = 3;
// Redraws before a repeating random source is given up on (a fair source needs a handful).
constexpr int kMaxRedraws = 1000;

std::string itemPicture(int nameId) { return "d" + std::to_string(nameId) + ".png"; }

} // namespace

Scene* MiniGameSortingScene::scene() {
    MiniGameSortingScene* game = create();
    if (!game) return nullptr;
    Scene* scene = MiniGameRoundScene::assemble(kGameId, game, &game->uiLayer);
    if (!scene) return nullptr;
    game->initCountDownLayer(scene);
    return scene;
}

void MiniGameSortingScene::initCountDownLayer(Scene* scene) {
    scene->addChild(MiniGameCountDownLayer::scene(this), MiniGameRoundScene::kOverlayZ);
    // Holds the clock at its start until goStart(). It is set here and not in init(), so a layer
    // built without its scene starts with the clock running.
    gameState = -1;
}

bool MiniGameSortingScene::init() {
    if (!MiniGameBaseLayer::init()) return false;
    size = kMiniGameSizeDevice;
    bestScore = UserDefault::getInstance()->getIntegerForKey(MiniGameTable::find(kGameId)->bestScoreKey, 0);

    playLayer = Layer::create();
    if (!playLayer) return false;
    addChild(playLayer.get(), 1);
    MiniGameUtil::scaleLayerToMiddleTop(playLayer.get(), size);

    // Has to come before the boxes are built: it also draws actorIds, which the box labels below
    // read. An item whose picture fails to load is not pushed, so a short stack makes init() fail.
    InitSortArray();
    if (stack.size() != kStackSize) return false;

    Sprite* frame = Sprite::create(MiniGameUtil::getSortingPath("kuang.png"));
    if (!frame) return false;
    frame->setPosition(size.width * 0.5f, size.height * 0.2f);
    playLayer->addChild(frame, 0);

    for (int i = 0; i < kMaxBoxes; ++i) {
        Sprite* box = Sprite::create(MiniGameUtil::getSortingPath("xiangzi.png"));
        if (!box) return false;
        box->setTag(kBoxTag + i);
        box->setScale(0.8f);
        // Boxes run counter-clockwise from the lower left: 0 lower left, 1 lower right, 2 upper
        // right, 3 upper left. onTouchMoved() relies on this, with 1 and 2 for a swipe right, 0
        // and 3 for a swipe left.
        const bool left = i == 0 || i == 3;
        const bool low = i == 0 || i == 1;
        boxPositions[i] = Vec2(size.width * (left ? 0.2f : 0.8f), size.height * (low ? 0.1f : 0.3f));
        box->setPosition(boxPositions[i]);
        playLayer->addChild(box, 0);
        if (Sprite* label = Sprite::create(MiniGameUtil::getSortingPath(itemPicture(actorIds[i]).c_str()))) {
            label->setScale(0.6f);
            const Size& boxSize = box->getContentSize();
            label->setPosition(boxSize.width * 0.5f, boxSize.height * 0.4f);
            box->addChild(label);
        }
        // The third and fourth boxes are complete but hidden; ChangeSortArray() finds them by tag
        // and shows them.
        if (i >= 2) box->setVisible(false);
    }

    scheduleUpdate();
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void MiniGameSortingScene::InitSortArray() {
    ConfirmActorId();
    for (int row = 0; row < kStackSize; ++row) SortInitOneActor(row);
}

void MiniGameSortingScene::ConfirmActorId() {
    auto taken = [this](int box) {
        for (int j = 0; j < box; ++j)
            if (actorIds[j] == actorIds[box]) return true;
        return false;
    };
    for (int i = 0; i < kMaxBoxes; ++i) {
        actorIds[i] = createRandomInt(1, kItemKinds);
        // If the redraws run out, the loop below steps to the next number, with 16 wrapping to 1
        // (16 % 16 + 1).
        for (int tries = 0; taken(i) && tries < kMaxRedraws; ++tries) actorIds[i] = createRandomInt(1, kItemKinds);
        // A random source that keeps repeating itself: the next free picture, so this never hangs.
        while (taken(i)) actorIds[i] = actorIds[i] % kItemKinds + 1;
    }
}

// Newer boxes get the larger share. With r spread evenly over 0 to 99, two boxes split 49 to 51;
// three get 29, 30 and 41 in box order; four get 19, 20, 30 and 31.
int MiniGameSortingScene::confirmNameId() {
    const int r = createRandomInt(0, 99);
    switch (boxCount) {
    case 2:
        return r > 50 ? actorIds[0] : actorIds[1];
    case 3:
        return r > 70 ? actorIds[0] : r > 40 ? actorIds[1] : actorIds[2];
    default:
        return r > 80 ? actorIds[0] : r > 60 ? actorIds[1] : r > 30 ? actorIds[2] : actorIds[3];
    }
}

void MiniGameSortingScene::SortInitOneActor(int row) {
    int id = confirmNameId();
    // Redraws only when the draw would be the fourth equal picture in a row: after 5, 5, 5 another
    // 5 is refused, while any other id passes at once and restarts the run at 1.
    for (int tries = 0; id == lastType && sameTypeRun == kMaxSameRun && tries < kMaxRedraws; ++tries) id = confirmNameId();
    // A random source that keeps repeating itself: the other low box's picture, so this never hangs.
    if (id == lastType && sameTypeRun == kMaxSameRun) id = id == actorIds[0] ? actorIds[1] : actorIds[0];
    if (id == lastType) {
        ++sameTypeRun;
    } else {
        lastType = id;
        sameTypeRun = 1;
    }
    SortActor* actor = SortActor::create(id);
    if (!actor) return;
    Sprite* picture = actor->getPicture();
    // Row 0 sits at the frame's centre and each row is one picture height higher. Row kStackSize
    // is therefore the place just above a full stack, from where a new item slides in.
    picture->setPosition(size.width * 0.5f, size.height * 0.2f + static_cast<float>(row) * picture->getContentSize().height);
    playLayer->addChild(actor, 1);
    stack.pushBack(actor);
}

bool MiniGameSortingScene::onTouchBegan(Touch* touch, Event*) {
    touchStart = touch->getLocation();
    return true;
}

void MiniGameSortingScene::onTouchMoved(Touch* touch, Event*) {
    // touchLocked allows one judgement per touch: a finger still down after the animation has
    // ended cannot sort again until it is lifted. isBusy covers a new touch made during the
    // animation.
    if (isBusy || touchLocked) return;
    const float dx = touch->getLocation().x - touchStart.x;
    // The start bound is measured along x, as the game has always played.
    if (!(std::fabs(dx) > size.width * 0.1f && touchStart.x < size.height * 0.4f)) return;
    SortActor* bottom = stack.at(0);
    if (!bottom) return;
    const int id = bottom->getNameId();
    isCorrect = false;
    // The box pictures all differ, so at most one box can match. The boxCount > 2 test is enough
    // for box 3 too, because confirmNameId() draws its picture only once boxCount is 4.
    if (dx > 0) {
        if (id == actorIds[1]) {
            isCorrect = true;
            moveTarget = boxPositions[1];
        } else if (boxCount > 2 && id == actorIds[2]) {
            isCorrect = true;
            moveTarget = boxPositions[2];
        }
    } else {
        if (id == actorIds[0]) {
            isCorrect = true;
            moveTarget = boxPositions[0];
        } else if (boxCount > 2 && id == actorIds[3]) {
            isCorrect = true;
            moveTarget = boxPositions[3];
        }
    }
    if (isCorrect) {
        const std::string sound = "slRight" + std::to_string(createRandomInt(1, 3)) + ".mp3";
        minigame::playEffect(sound.c_str());
    } else {
        minigame::playEffect("slWrong.mp3");
    }
    // Nothing moves yet; the next ChangeSortArray() sees step 1 and starts the actions.
    animStep = 1;
    isBusy = true;
    touchLocked = true;
}

void MiniGameSortingScene::onTouchEnded(Touch*, Event*) { touchLocked = false; }

void MiniGameSortingScene::onTouchCancelled(Touch*, Event*) { touchLocked = false; }

void MiniGameSortingScene::update(float) {
    // The clock goes first: on the last frame it clears isBusy, so a sort still in flight is not
    // counted.
    GameTimeUpdate();
    ChangeSortArray();
}

void MiniGameSortingScene::GameTimeUpdate() {
    if (gameState != 0) return;
    ++frameCount;
    // The cast drops the fraction, so the first counted frame already shows 44 (2699 / 60 = 44.98)
    // and the last 60 frames show 0.
    const int secondsLeft = static_cast<int>((static_cast<float>(frameLimit) - static_cast<float>(frameCount)) / 60);
    if (uiLayer) uiLayer->getScoreAndTimer(secondsLeft, score);
    if (frameCount == frameLimit) {
        if (Node* holder = getParent())
            holder->addChild(MiniGameGameOver::scene(this), MiniGameRoundScene::kOverlayZ);
        gameState = 1;
        isBusy = false;
    }
}

void MiniGameSortingScene::ChangeSortArray() {
    if (!isBusy) return;
    SortActor* bottom = stack.at(0);
    if (!bottom) {
        isBusy = false;
        animStep = 0;
        isCorrect = false;
        return;
    }
    if (animStep == 1) {
        if (isCorrect) {
            // The new item joins before the loop, so five pictures move, and it is drawn with the
            // box count from before this sort.
            SortInitOneActor(kStackSize);
            for (size_t i = 0; i < stack.size(); ++i) {
                Sprite* picture = stack.at(i)->getPicture();
                const Vec2 from = picture->getPosition();
                if (i == 0)
                    picture->runAction(Spawn::create(MoveTo::create(kMoveSeconds, moveTarget),
                                                     ScaleTo::create(kMoveSeconds, 0.1f), nullptr));
                else
                    picture->runAction(MoveTo::create(kMoveSeconds, moveTarget));
                // Passes each picture's old place to the one above it: the bottom item flies to
                // the box, item 1 takes its place, item 2 takes that of item 1, and so on up. The
                // position must be read before the move starts.
                moveTarget = from;
            }
        } else {
            bottom->getPicture()->runAction(Blink::create(kMoveSeconds, 5));
        }
        animStep = 2;
        animFrame = 0;
        return;
    }
    ++animFrame;
    if (static_cast<float>(animFrame) != kMoveSeconds * 60) return;
    if (isCorrect) {
        playLayer->removeChild(bottom, true);
        stack.erase(0);
        ++correctCount;
        // Equality is enough since the count rises by one at a time. The top-up for the sixth sort
        // was drawn earlier, so the third box's picture can first be drawn during the seventh.
        if (correctCount == 6) {
            if (Node* box = playLayer->getChildByTag(kBoxTag + 2)) box->setVisible(true);
            boxCount = 3;
        } else if (correctCount == 12) {
            if (Node* box = playLayer->getChildByTag(kBoxTag + 3)) box->setVisible(true);
            boxCount = 4;
        }
        score = correctCount;
    }
    isBusy = false;
    animStep = 0;
    isCorrect = false;
}

void MiniGameSortingScene::goStart() { gameState = 0; }

void MiniGameSortingScene::ToResult() { MiniGameScoreRule::ToResult(kGameId, score, bestScore); }
