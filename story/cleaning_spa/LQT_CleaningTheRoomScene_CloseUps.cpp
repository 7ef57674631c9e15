// The three close-ups: the dimmed backdrop, the board with its dirt and markers, the tool bar
// with its tools in order, the target arrow, and the pulse of the first tool.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include <iterator>

#include "engine/actions/ActionFade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "services/SizeDevice.h"
#include "story/cleaning_spa/CleaningRoomLayout.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMPopLayer.h"

using namespace engine;
using namespace room_layout;

// Puts a pop-up layer into the close-up and the dim layer inside that pop-up, so without a pop-up
// there is no dimming either. It is called again for the sewing close-up, after the old children
// of closeUpLayer have been removed.
void LQT_CleaningTheRoomScene::buildBackdrop() {
    RMUI::RMPopLayer* pop = RMUI::RMPopLayer::create();
    if (!pop) return;
    pop->setIsSelfDismiss(false);
    closeUpLayer->addChild(pop, kPopZ);
    if (LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height)) {
        // The colour is created fully opaque, so the opacity is set to zero first; otherwise the
        // fade would start from solid black.
        dim->setOpacity(0);
        dim->runAction(FadeTo::create(kDimFade, kDimOpacity));
        // Shifts the layer by the difference between the device height and the window height
        // scaled to the device width. A 640 by 960 window on a 640 by 1136 device gives 1136 - 960
        // = 176; equal proportions give 0.
        dim->setPosition(0, kSizeDevice.height - kSizeDevice.width * winSize.height / winSize.width);
        pop->addChild(dim, kDimZ);
    }
}

void LQT_CleaningTheRoomScene::addToolBar() {
    Sprite* bar = Sprite::create(kToolBar);
    if (!bar) return;
    closeUpLayer->addChild(bar, kToolBarZ);
    bar->setPosition(winSize.width * 0.5f, bar->getContentSize().height * 0.5f - kToolBarDrop);
    // Stretches the width only, so a 512 wide bar in a 1024 wide window gets a scale of 2 and
    // keeps its height. The test avoids a division by zero.
    if (bar->getContentSize().width > 0) bar->setScaleX(winSize.width / bar->getContentSize().width);
}

// Resets the tool state left by an earlier close-up before anything new is added, because addTool
// appends to the shared lists. The callers must stop on false: addPiece and finishCloseUpTools use
// closeUpBoard without testing it.
bool LQT_CleaningTheRoomScene::openCloseUp(const char* board) {
    closeUpOpen = true;
    if (miniGameButton) miniGameButton->setEnabled(false);
    releaseTools();
    toolBusy = false;
    currentToolIndex = -1;
    buildBackdrop();
    closeUpBoard = Sprite::create(board);
    if (!closeUpBoard) {
        log("LQT_CleaningTheRoomScene: the close-up has no board %s", board);
        return false;
    }
    closeUpLayer->addChild(closeUpBoard, kBoardZ);
    closeUpBoard->setPosition(winSize.width / 2, winSize.height / 2);
    return true;
}

Sprite* LQT_CleaningTheRoomScene::addPiece(const Piece& piece) {
    Sprite* sprite = Sprite::create(piece.picture);
    if (!sprite) return nullptr;
    closeUpBoard->addChild(sprite, piece.z);
    // The layout gives the depth from the top edge of the board, while y counts from the bottom.
    // On a board 600 high, a depth of 150 becomes y = 450.
    sprite->setPosition(piece.x, closeUpBoard->getContentSize().height - piece.depth);
    return sprite;
}

// Fills two lists that must stay matched: arrow i belongs to piece i, and takePiece later gets
// both lists with a single index. That is why a piece is entered only once its arrow exists as
// well.
void LQT_CleaningTheRoomScene::addPieces(const Piece* list, size_t count, RefVector<Sprite>& pieces,
                                         RefVector<Sprite>& arrows) {
    for (size_t i = 0; i < count; ++i) {
        Sprite* piece = addPiece(list[i]);
        if (!piece) continue;
        Sprite* arrow = Sprite::create(kArrow);
        if (!arrow) continue;
        piece->addChild(arrow, kPieceArrowZ);
        // With the anchor in its lower left corner, the arrow starts at the middle of the piece
        // and extends up and to the right.
        arrow->setAnchorPoint(Vec2(0, 0));
        arrow->setPosition(piece->getContentSize().width / 2, piece->getContentSize().height / 2);
        arrow->setOpacity(kPieceArrowLow);
        arrow->setScale(kPieceArrowScale);
        arrow->setVisible(false);
        // The blinking starts while the arrow is still hidden, so making it visible is enough to
        // show it pulsing.
        blinkFrom(arrow, kPieceArrowLow);
        pieces.pushBack(piece);
        arrows.pushBack(arrow);
    }
}

// Places a tool on closeUpLayer, not on the board. The x is a share of the window width: 0.25 in a
// 1024 wide window is 256.
KVTouchableSprite* LQT_CleaningTheRoomScene::addTool(const Tool& row, bool enabled, bool grey) {
    return addTool(closeUpLayer, row.picture, Vec2(winSize.width * row.xShare, row.y), enabled, grey, &row.anchor,
                   kBarToolZ, row.lift);
}

// The order of the calls decides the tool's index. Home and tool are appended together, and a tool
// without a picture enters neither list, so toolHomes[i] stays the home of toolArray[i].
KVTouchableSprite* LQT_CleaningTheRoomScene::addTool(Node* parent, const char* picture, const Vec2& at, bool enabled,
                                                     bool grey, const Vec2* anchor, int z, float lift) {
    KVTouchableSprite* tool = KVTouchableSprite::create(picture);
    if (!tool) {
        log("LQT_CleaningTheRoomScene: the tool %s has no picture", picture);
        return nullptr;
    }
    tool->setDelegate(this);
    if (anchor) tool->setAnchorPoint(*anchor);
    parent->addChild(tool, z);
    // The lift is a share of the tool's own height: 0.5 on a tool 200 high raises its home by 100.
    const Vec2 home(at.x, at.y + lift * tool->getContentSize().height);
    tool->setPosition(home);
    tool->setTouchEnabled(enabled);
    // Grey is a separate choice from enabled, since the fridge rubbish starts disabled but in its
    // full colours.
    if (grey) tool->setColor(kGrey);
    toolHomes.push_back(home);
    toolArray.pushBack(tool);
    return tool;
}

// Must run after the last addTool of a close-up, because toolDone takes its length from toolArray.
// The arrow position is in the board's own coordinates.
void LQT_CleaningTheRoomScene::finishCloseUpTools(const Vec2& arrowAt) {
    toolDone.assign(toolArray.size(), false);
    if ((targetArrow = Sprite::create(kArrow))) {
        closeUpBoard->addChild(targetArrow, kTargetArrowZ);
        targetArrow->setAnchorPoint(Vec2(0, 0));
        targetArrow->setPosition(arrowAt);
        targetArrow->setOpacity(kTargetArrowLow);
        targetArrow->setRotation(kTargetArrowTurn);
        blinkFrom(targetArrow, kTargetArrowLow);
    }
    // The tool added first is the one that pulses, so each close-up adds its starting tool before
    // the others.
    if (!toolArray.empty()) playToolAnimation(toolArray.at(0));
}

// Only the trash can starts enabled and in colour. It has to be added directly before the tongs,
// because Tx_jiazi_Renlaji_RemoveZhi finds the can's home at the tongs' index minus one.
void LQT_CleaningTheRoomScene::ShowTexie_shafa() {
    if (!openCloseUp(kSofaBoard)) return;
    tornSeam = addPiece(kTornSeam);
    addPieces(kDust, std::size(kDust), dustPieces, dustArrows);
    addPieces(kPaper, std::size(kPaper), paperPieces, paperArrows);
    addToolBar();
    sofaTrashCan = addTool(kSofaTrashCan, true, false);
    tongs = addTool(kTongs, false, true);
    vacuum = addTool(kVacuum, false, true);
    sewingKit = addTool(kSewingKit, false, true);
    finishCloseUpTools(kSofaTargetAt);
}

void LQT_CleaningTheRoomScene::ShowTexie_bingxiang() {
    if (!openCloseUp(kFridgeBoard)) return;
    const float H = closeUpBoard->getContentSize().height;
    // The bar goes in before the tools, so the can (same z) draws above it.
    addToolBar();
    fridgeTrashCan = addTool(kFridgeTrashCan, true, false);
    addPiece(kBottleA);
    // The rubbish is a tool like the can, but its parent is the board, so its depth is turned into
    // y here just as addPiece does it.
    fridgeRubbishA = addTool(closeUpBoard, kRubbishA.picture, Vec2(kRubbishA.x, H - kRubbishA.depth), false, false,
                             nullptr, kRubbishA.z);
    addPiece(kBottleB);
    addPieces(kStains, std::size(kStains), stains, stainArrows);
    fridgeRubbishB = addTool(closeUpBoard, kRubbishB.picture, Vec2(kRubbishB.x, H - kRubbishB.depth), false, false,
                             nullptr, kRubbishB.z);
    sponge = addTool(kSponge, false, true);
    finishCloseUpTools(kFridgeTargetAt);
}

// The drips are only drawn and no pointer to them is kept. The spill is kept in a field, since its
// position also places the target arrow.
void LQT_CleaningTheRoomScene::ShowTexie_zhuozi() {
    if (!openCloseUp(kTableBoard)) return;
    addPieces(kMarks, std::size(kMarks), tableMarks, tableMarkArrows);
    for (const Piece& drip : kDrips) addPiece(drip);
    tableSpill = addPiece(kSpill);
    addToolBar();
    scrubTool = addTool(kScrubTool, true, false);
    dryer = addTool(kDryer, false, true);
    cloth = addTool(kCloth, false, true);
    // Without a spill picture the arrow falls back to a fixed point on the board.
    finishCloseUpTools(tableSpill ? tableSpill->getPosition() : kTableTargetWithoutSpill);
}
