// Building the level: its layers, the room with its three marked spots, opening a spot, the
// frame every close-up tool runs in (pick-up, release, return step), the spots' clean pictures,
// the star burst and the level end.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "story/navigation/LQT_DisplayScene.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMUtilities.h"

using namespace engine;
using namespace room_layout;

namespace {

// (x, H - depth) in `parent`'s picture.
Vec2 fromTop(const Node* parent, float x, float depth) { return Vec2(x, parent->getContentSize().height - depth); }

// A picture that cannot be loaded gives null and leaves the parent unchanged, so callers test the
// result before they use it. The position is in the parent's own unscaled space.
Sprite* addSprite(Node* parent, const char* picture, int z, const Vec2& at) {
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    parent->addChild(sprite, z);
    sprite->setPosition(at);
    return sprite;
}

// `piece` on `parent`'s picture, measured from its top.
Sprite* addOn(Node* parent, const Piece& piece) {
    return addSprite(parent, piece.picture, piece.z, fromTop(parent, piece.x, piece.depth));
}

} // namespace

LQT_CleaningTheRoomScene::~LQT_CleaningTheRoomScene() = default;

Scene* LQT_CleaningTheRoomScene::createScene() {
    LQT_CleaningTheRoomScene* room = create();
    if (!room) {
        log("LQT_CleaningTheRoomScene: the level could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    // The room and its four layers are siblings in the scene, so the room's z decides which of
    // them lie under it and which over it. The layers must be added before heldLayers_ is cleared,
    // because that list is what keeps them alive until the scene holds them.
    scene->addChild(room, kSceneZ);
    scene->addChild(room->homeLayer, kHomeZ);
    scene->addChild(room->adLayer, kAdZ);
    scene->addChild(room->closeUpLayer, kCloseUpZ);
    scene->addChild(room->deskLayer, kDeskZ);
    // From here on the scene owns the four layers.
    room->heldLayers_.clear();
    return scene;
}

LQT_CleaningTheRoomScene* LQT_CleaningTheRoomScene::create() { return createWithInit<LQT_CleaningTheRoomScene>(); }

bool LQT_CleaningTheRoomScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    sofaArrow = fridgeArrow = tableArrow = nullptr;
    currentSpot = kNoSpot;
    closeUpOpen = false;
    currentAidIndex = -1;
    aidTip = nullptr;

    // The layers come first because the ad strip, the mini-game button and InitHome() put their
    // nodes into them, and winSize must be read before any of those steps scales or places
    // something by it.
    homeLayer = Layer::create();
    adLayer = Layer::create();
    closeUpLayer = Layer::create();
    deskLayer = Layer::create();
    for (Node* layer : {homeLayer, adLayer, closeUpLayer, deskLayer}) heldLayers_.pushBack(layer);
    winSize = Director::getInstance()->getWinSize();

    // One touch at a time, not swallowed, so the pictures' own listeners see it too.
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    if ((adStrip = addSprite(adLayer, kAdStrip, 0, Vec2(0, winSize.height)))) {
        // Anchored at its top left corner, the strip hangs from the top edge of the window. Its
        // width is stretched and its height kept: a 320 wide picture in a 640 wide window gets an
        // x scale of 2. The width test keeps a picture of no width out of the division.
        adStrip->setAnchorPoint(Vec2(0, 1));
        if (adStrip->getContentSize().width > 0) adStrip->setScaleX(winSize.width / adStrip->getContentSize().width);
    }
    miniGameButton = addMiniGameButton(adLayer);
    // The button's parent is placed, not the button, so the button keeps its place inside that
    // parent. The x offset follows the button's own width, the y a share of the window's height.
    if (miniGameButton && miniGameButton->getParent())
        miniGameButton->getParent()->setPosition(miniGameButton->getContentSize().width * kMiniGameButtonX,
                                                 winSize.height * kMiniGameButtonY);

    InitHome();
    return true;
}

void LQT_CleaningTheRoomScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
}

void LQT_CleaningTheRoomScene::onExit() {
    // The timers go with the scene; the sounds they started are stopped here by their ids.
    stopLoopedSounds();
    Layer::onExit();
}

void LQT_CleaningTheRoomScene::onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event) {
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) stopLoopedSounds();
    RMBaseScene::onKeyPressed(keyCode, event);
}

void LQT_CleaningTheRoomScene::stopLoopedSounds() {
    // The timers go first, so that neither can start its sound again after the stop. Zeroed ids
    // make a second call harmless, which happens when the back key is followed by onExit().
    unschedule(kVacuumSoundTimer);
    unschedule(kDryerSoundTimer);
    if (vacuumSoundId) AudioEngine::getInstance()->stopEffect(vacuumSoundId);
    if (dryerSoundId) AudioEngine::getInstance()->stopEffect(dryerSoundId);
    vacuumSoundId = dryerSoundId = 0;
}

void LQT_CleaningTheRoomScene::loadCB(float) { PXAD::showInterstritial(); }

// --- the room ------------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::blinkFrom(Node* node, uint8_t low) {
    // Fades up to full and back down to `low` without end. The room's arrows are set to `low`
    // beforehand, so their first fade already covers the whole range.
    node->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(kBlink, 255), FadeTo::create(kBlink, low), nullptr)));
}

// Places the room on a background stretched to the window. Children of the background inherit its
// stretch; the curtain, fridge and table are children of homeLayer and get the same scale copied
// onto them. The spot arrows come last, since they are children of the spot sprites.
void LQT_CleaningTheRoomScene::InitHome() {
    Sprite* background = Sprite::create(kBackground);
    if (!background) {
        log("LQT_CleaningTheRoomScene: the room has no background");
        return;
    }
    homeLayer->addChild(background, kBackgroundZ);
    background->setAnchorPoint(Vec2(0, 0));
    background->setPosition(0, 0);
    const Size bg = background->getContentSize();
    // The stretch must be set before onBackground runs, because the conversion through world space
    // and the copied scale both depend on it.
    if (bg.width > 0 && bg.height > 0) background->setScale(winSize.width / bg.width, winSize.height / bg.height);
    const float sx = background->getScaleX(), sy = background->getScaleY();
    auto onBackground = [&](const Piece& piece) {
        // With a 1000 x 500 background in a 2000 x 750 window the scales are 2 and 1.5. A piece at
        // x 100, depth 50 is at (100, 450) in the picture and lands at (200, 675) in homeLayer.
        const Vec2 at = pointIn(background, fromTop(background, piece.x, piece.depth), homeLayer);
        Sprite* sprite = addSprite(homeLayer, piece.picture, piece.z, at);
        if (sprite) sprite->setScale(sx, sy);
        return sprite;
    };

    sofaSprite = addOn(background, kSofaPicture);
    onBackground(kCurtain);
    fridgeSprite = onBackground(kFridgePicture);
    tableSprite = onBackground(kTablePicture);
    if (sofaSprite) {
        sofaDirtB = addOn(sofaSprite, kSofaDirtB);
        sofaDirtC = addOn(sofaSprite, kSofaDirtC);
    }
    // This dirt is a child of the background, not of the sofa, so its place is measured from the
    // background's top.
    sofaDirtA = addOn(background, kSofaDirtA);
    if (fridgeSprite)
        for (const Piece& dirt : kFridgeDirt) addOn(fridgeSprite, dirt);
    if (tableSprite) {
        tableDirtA = addOn(tableSprite, kTableDirtA);
        tableDirtB = addOn(tableSprite, kTableDirtB);
    }
    auto arrowOn = [](Sprite* spot, const Vec2& at) -> Sprite* {
        // A spot without a sprite gets no arrow, and onTouchBegan() passes over a spot whose arrow
        // is null.
        if (!spot) return nullptr;
        Sprite* arrow = addSprite(spot, kArrow, kSpotArrowZ, at);
        if (!arrow) return nullptr;
        arrow->setAnchorPoint(Vec2(0, 0));
        arrow->setOpacity(kSpotArrowLow);
        blinkFrom(arrow, kSpotArrowLow);
        return arrow;
    };
    sofaArrow = arrowOn(sofaSprite, kSofaArrowAt);
    fridgeArrow = arrowOn(fridgeSprite, kFridgeArrowAt);
    tableArrow = arrowOn(tableSprite, kTableArrowAt);
}

Sprite* LQT_CleaningTheRoomScene::getSpotSprite(int spot) const {
    switch (spot) {
    case kSofa: return sofaSprite;
    case kFridge: return fridgeSprite;
    case kTable: return tableSprite;
    default: return nullptr;
    }
}

Sprite* LQT_CleaningTheRoomScene::getSpotArrow(int spot) const {
    switch (spot) {
    case kSofa: return sofaArrow;
    case kFridge: return fridgeArrow;
    case kTable: return tableArrow;
    default: return nullptr;
    }
}

// At most one close-up opens per tap, and none while one is open: where spot boxes overlap,
// a second close-up built over the first would leave the first one's tools indexing the
// second one's lists.
bool LQT_CleaningTheRoomScene::onTouchBegan(Touch* touch, Event*) {
    // Returning true claims the touch even when no spot is hit; as touches are not swallowed,
    // other listeners still get it.
    if (closeUpOpen) return true;
    // The spots are tried in the order sofa, fridge, table, so a tap inside both the sofa's and
    // the fridge's box opens the sofa.
    for (int spot = kSofa; spot <= kTable; ++spot) {
        Sprite* sprite = getSpotSprite(spot);
        Sprite* arrow = getSpotArrow(spot);
        // The arrow doubles as the mark of a spot still to be cleaned. The Cleaning_End methods
        // set it to null, after which the spot cannot be opened again.
        if (!arrow || !sprite || !sprite->getParent()) continue;
        // A bounding box is in the space of the sprite's parent, and the sofa's parent differs
        // from that of the fridge and the table, so the touch is converted for the spot being
        // tested.
        if (!sprite->getBoundingBox().containsPoint(RMUtilities::getPointInParentNode(touch, sprite->getParent())))
            continue;
        if (spot == kSofa) ShowTexie_shafa();
        else if (spot == kFridge) ShowTexie_bingxiang();
        else ShowTexie_zhuozi();
        // The arrow is hidden but kept, because a null arrow would count as a cleaned spot.
        // endCloseUp() reads currentSpot to choose which spot to clean.
        arrow->setVisible(false);
        currentSpot = spot;
        break;
    }
    return true;
}

// --- helpers ---------------------------------------------------------------------------------

Vec2 LQT_CleaningTheRoomScene::pointIn(const Node* from, const Vec2& point, const Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

Vec2 LQT_CleaningTheRoomScene::positionIn(const Node* node, const Node* to) {
    // A node's position is expressed in its parent's space, so the conversion starts at the
    // parent. The node must have one.
    return pointIn(node->getParent(), node->getPosition(), to);
}

// The index found here also addresses toolHomes and toolDone, which run parallel to toolArray. A
// result of -1 marks a node that is not a tool of the open close-up, such as one from a close-up
// already replaced.
int LQT_CleaningTheRoomScene::indexOfTool(const Node* tool) const {
    for (size_t i = 0; i < toolArray.size(); ++i)
        if (toolArray.at(i) == tool) return static_cast<int>(i);
    return -1;
}

Vec2 LQT_CleaningTheRoomScene::homeOf(const Node* tool) const {
    const int i = indexOfTool(tool);
    // A tool that is not listed gets its present position, so sending it home leaves it where it
    // is.
    return i >= 0 && static_cast<size_t>(i) < toolHomes.size() ? toolHomes[static_cast<size_t>(i)] : tool->getPosition();
}

void LQT_CleaningTheRoomScene::swapPicture(Sprite* sprite, const char* picture) {
    if (sprite) sprite->setTexture(picture);
}

void LQT_CleaningTheRoomScene::playToolAnimation(Node* sprite) {
    if (!sprite) return;
    // The scale at the time of the call becomes the top of the pulse: from 1 with a drop of 0.1
    // the tool swings between 1 and 0.9. Called in the middle of a pulse it would take a shrunken
    // size as the top.
    const float k = sprite->getScale();
    sprite->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseUp, k),
                                                             DelayTime::create(kPulseHold),
                                                             ScaleTo::create(kPulseDown, k - kPulseDrop), nullptr)));
}

void LQT_CleaningTheRoomScene::showAll(const RefVector<Sprite>& arrows) {
    for (Sprite* arrow : arrows) arrow->setVisible(true);
}

// --- the drag frame ------------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::didStartMovingSprite(KVTouchableSprite* tool) {
    // Close-up tools and first-aid tools report to the same delegate methods; closeUpOpen tells
    // them apart here and in the move and end reports.
    if (!closeUpOpen) {
        tool->stopAllActions();
        tool->setScale(1.0f);
        showToolTip(tool);
        return;
    }
    // A report is ignored while an accepted tool is at work, or when the tool is not in the
    // current list.
    if (toolBusy || indexOfTool(tool) < 0) return;
    if (tool->getParent()) tool->getParent()->reorderChild(tool, kHeldToolZ);
    // The pulse may be stopped at any point of its swing, so the scale is put back to full size by
    // hand.
    tool->stopAllActions();
    tool->setScale(1.0f);
    if (tool == tongs) showAll(paperArrows);
    else if (tool == vacuum) showAll(dustArrows);
    else if (tool == sewingKit) {
        // The target arrow is shared by several tools, so it is moved to the seam before it is
        // shown.
        if (targetArrow && tornSeam) targetArrow->setPosition(tornSeam->getPosition());
        if (targetArrow) targetArrow->setVisible(true);
    } else if (tool == needle) {
        // The needle is transparent while it lies on the bar and turns visible for the drag;
        // Tool_tx_toolMoveBackDesk() hides it again. The kit icon's pulse ends as the needle is
        // picked up.
        needle->setOpacity(255);
        if (sewingKitIcon) {
            sewingKitIcon->stopAllActions();
            sewingKitIcon->setScale(1.0f);
        }
        if (targetArrow) targetArrow->setVisible(true);
    } else if (tool == fridgeRubbishA || tool == fridgeRubbishB) {
        if (targetArrow) {
            targetArrow->setVisible(true);
            targetArrow->setPosition(kRubbishTargetAt);
            targetArrow->setRotation(kRubbishTargetTurn);
        }
        // This overrides the z given to a held tool above, so rubbish is dragged at a depth of its
        // own.
        if (tool->getParent()) tool->getParent()->reorderChild(tool, kHeldRubbishZ);
    } else if (tool == sponge) {
        Tx_bx_xishui_CheckScope();
        showAll(stainArrows);
    } else if (tool == dryer) {
        if (targetArrow) targetArrow->setVisible(true);
        Tx_zhzi_honggan_CheckScope();
    } else if (tool == cloth) showAll(tableMarkArrows);
    else if (tool == fridgeTrashCan || tool == scrubTool) {
        if (targetArrow) targetArrow->setVisible(true);
    }
}

void LQT_CleaningTheRoomScene::didMoveSprite(KVTouchableSprite* tool) {
    if (!closeUpOpen) {
        aidDrop(tool);
        return;
    }
    // accept() sets toolBusy, so later move reports cannot trigger the same drop twice before the
    // return step clears it.
    if (toolBusy || indexOfTool(tool) < 0) return;
    // The tests stop at the first close-up that claims the tool, even if the tool has not met its
    // target yet.
    if (!dropSofaTool(tool) && !dropFridgeTool(tool)) dropTableTool(tool);
}

void LQT_CleaningTheRoomScene::didEndMovingSprite(KVTouchableSprite* tool) {
    if (!closeUpOpen) {
        aidReturn(tool);
        return;
    }
    const int i = indexOfTool(tool);
    if (i < 0) return;
    if (targetArrow) targetArrow->setVisible(false);
    if (tool->getParent()) tool->getParent()->reorderChild(tool, kBarToolZ);
    // Touches stay off during the flight home, so the tool cannot be caught halfway. The return
    // step at the end of the sequence decides whether they come back on.
    tool->setTouchEnabled(false);
    tool->runAction(Sequence::create(MoveTo::create(kReturnHome, toolHomes[static_cast<size_t>(i)]),
                                     CallFuncN::create([this](Node* n) { Tool_tx_toolMoveBackDesk(n); }), nullptr));
}

// Locks the frame for the tool's work. With singleDrop the tool is marked done at once, so its
// return step moves on to the next tool. Without it the flag is left alone, and the tool is handed
// back for another piece unless the flag gets set in the meantime.
void LQT_CleaningTheRoomScene::accept(KVTouchableSprite* tool, bool singleDrop) {
    toolBusy = true;
    currentToolIndex = indexOfTool(tool);
    tool->setTouchEnabled(false);
    if (singleDrop) {
        if (targetArrow) targetArrow->setVisible(false);
        if (currentToolIndex >= 0) toolDone[static_cast<size_t>(currentToolIndex)] = true;
    }
}

bool LQT_CleaningTheRoomScene::takePiece(RefVector<Sprite>& pieces, RefVector<Sprite>& arrows, size_t i) {
    if (Sprite* arrow = arrows.at(i)) arrow->setVisible(false);
    // The same index leaves both lists, which keeps piece and arrow paired: taking entry 1 of A,
    // B, C leaves A, C in each and returns false. The nodes are not removed from the tree here, so
    // the caller can still animate the piece.
    pieces.erase(i);
    arrows.erase(i);
    return arrows.empty();
}

// --- the return step -----------------------------------------------------------------------------

void LQT_CleaningTheRoomScene::Tool_tx_toolMoveBackDesk(Node* node) {
    // The lock is lifted before the tool is looked up, so the frame is free again even when the
    // node is no longer listed.
    toolBusy = false;
    currentToolIndex = -1;
    auto* tool = dynamic_cast<KVTouchableSprite*>(node);
    const int i = indexOfTool(node);
    if (!tool || i < 0) return;
    if (tool == tongs) swapPicture(tongs, kTongsOnTray);
    else if (tool == vacuum) swapPicture(vacuum, kVacuumOnTray);
    if (tool == needle) needle->setOpacity(0);
    if (tool == fridgeRubbishB && fridgeTrashCan)
        fridgeTrashCan->runAction(
            MoveTo::create(kCanAway, Vec2(winSize.width * kCanAwayX, fridgeTrashCan->getPositionY())));
    // A tool that is not done stays the current one and just becomes draggable again, whether it
    // missed its target or has more pieces to handle.
    if (!toolDone[static_cast<size_t>(i)]) {
        tool->setTouchEnabled(true);
        return;
    }
    tool->setTouchEnabled(false);
    // With four tools, finishing index 1 wakes index 2: it pulses, takes touches and loses its
    // grey. Finishing index 3 finds no successor and closes the close-up.
    if (static_cast<size_t>(i) + 1 < toolArray.size()) {
        KVTouchableSprite* next = toolArray.at(static_cast<size_t>(i) + 1);
        playToolAnimation(next);
        next->setTouchEnabled(true);
        next->setColor(kFullColour);
        return;
    }
    endCloseUp();
}

void LQT_CleaningTheRoomScene::endCloseUp() {
    // Removing the board and the layer's children can destroy the nodes behind the pointers
    // cleared here, so they must not outlive this step. toolArray still holds the tools until
    // releaseTools(), which matters because this method runs from an action of one of them.
    if (closeUpBoard) closeUpBoard->removeFromParent();
    closeUpBoard = nullptr;
    targetArrow = nullptr;
    stitchSprite = nullptr;
    wetPatch = tableSpill = nullptr;
    windSprite = nullptr;
    heldPaper = nullptr;
    closeUpLayer->removeAllChildren();
    releaseTools();
    if (miniGameButton) miniGameButton->setEnabled(true);
    toolBusy = false;
    closeUpOpen = false;
    switch (currentSpot) {
    case kSofa: Cleaning_End_shafa(); break;
    case kFridge: Cleaning_End_bingxiang(); break;
    case kTable: Cleaning_End_zhuozi(); break;
    default: break;
    }
    // This test must follow the switch, which sets the arrow of the spot just cleaned to null.
    // After the sofa and the fridge the table's arrow is still there; once the table is cleaned
    // too, the first aid begins.
    if (!sofaArrow && !fridgeArrow && !tableArrow) Cleaning_AllEnd();
}

// The tool list of a closed close-up is let go; a tool whose report may still be running
// (the sewing kit replaces its close-up from its own move report) lives to the frame's end.
void LQT_CleaningTheRoomScene::releaseTools() {
    for (KVTouchableSprite* tool : toolArray) {
        // The extra retain is balanced by the pool's later release, so the count ends up
        // unchanged. It has to be taken before toolArray is cleared, as that may drop the last
        // other hold.
        tool->retain();
        tool->autorelease();
    }
    toolArray.clear();
    toolHomes.clear();
    toolDone.clear();
    paperPieces.clear();
    paperArrows.clear();
    dustPieces.clear();
    dustArrows.clear();
    stains.clear();
    stainArrows.clear();
    tableMarks.clear();
    tableMarkArrows.clear();
    // The drag reports recognise tools by comparing these pointers, so none may keep the address
    // of a tool that has been let go.
    sofaTrashCan = tongs = vacuum = sewingKit = needle = nullptr;
    fridgeTrashCan = fridgeRubbishA = fridgeRubbishB = sponge = nullptr;
    scrubTool = dryer = cloth = nullptr;
    sewingKitIcon = nullptr;
    tornSeam = nullptr;
}

// --- the spots' ends, the stars, the level end ---------------------------------------------------

void LQT_CleaningTheRoomScene::Cleaning_End_shafa() {
    // One dirt sprite is reused to show the clean sofa, while the other two are taken away. Their
    // pointers are cleared because the tree was their owner.
    if (sofaDirtB) swapPicture(sofaDirtB, kCleanSofa);
    if (sofaDirtA) sofaDirtA->removeFromParent();
    if (sofaDirtC) sofaDirtC->removeFromParent();
    sofaDirtA = sofaDirtC = nullptr;
    if (sofaArrow) sofaArrow->removeFromParent();
    sofaArrow = nullptr;
}

// The fridge needs no clean picture: hiding its children uncovers the plain sprite. The dirt is
// reached through the child list because InitHome() keeps no pointers to it.
void LQT_CleaningTheRoomScene::Cleaning_End_bingxiang() {
    if (fridgeSprite)
        for (Node* child : fridgeSprite->childrenInOrder()) child->setVisible(false);
    if (fridgeArrow) fridgeArrow->removeFromParent();
    fridgeArrow = nullptr;
}

// Works as for the sofa: the first dirt sprite turns into the clean picture, and the second is
// removed.
void LQT_CleaningTheRoomScene::Cleaning_End_zhuozi() {
    if (tableDirtA) swapPicture(tableDirtA, kCleanTable);
    if (tableDirtB) tableDirtB->removeFromParent();
    tableDirtB = nullptr;
    if (tableArrow) tableArrow->removeFromParent();
    tableArrow = nullptr;
}

// Without the particle file the burst is simply left out. The finished system removes itself from
// closeUpLayer, so no pointer to it is kept.
void LQT_CleaningTheRoomScene::CleaningTheRoomCompletedEffect(float) {
    ParticleSystemQuad* stars = ParticleSystemQuad::create(kStars);
    if (!stars) return;
    stars->setAutoRemoveOnFinish(true);
    stars->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    closeUpLayer->addChild(stars, kStarsZ);
}

void LQT_CleaningTheRoomScene::CheerfulBalloonActionEnd() {
    GameSharedService* game = GameSharedService::getGameInstance();
    game->setSceneId(kThisLevel);
    game->setIsPassLevelFourth(true, game->getPeopleIndex());
    // The spots were cleaned by changing sprites inside homeLayer, so the layer handed over shows
    // the tidy room without being rebuilt.
    Director::getInstance()->replaceScene(LQT_DisplayScene::scene(homeLayer, nullptr, nullptr));
}
