// The three close-ups: the dimmed backdrop, the board with its dirt and markers, the tool bar
// with its tools in order, the target arrow, and the pulse of the first tool.
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "services/SizeDevice.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMPopLayer.h"

using namespace engine;

namespace {

constexpr const char* kArrow = "ui_jt_0.png";
constexpr Color3B kGrey(50, 50, 50);

} // namespace

void LQT_CleaningTheRoomScene::buildBackdrop() {
    RMUI::RMPopLayer* pop = RMUI::RMPopLayer::create();
    if (!pop) return;
    pop->setIsSelfDismiss(false);
    closeUpLayer->addChild(pop, 1);
    if (LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255), winSize.width, winSize.height)) {
        dim->setOpacity(0);
        dim->runAction(FadeTo::create(0.2f, 150));
        dim->setPosition(0, kSizeDevice.height - kSizeDevice.width * winSize.height / winSize.width);
        pop->addChild(dim, 2);
    }
}

void LQT_CleaningTheRoomScene::addToolBar() {
    Sprite* bar = Sprite::create("shoushi_tool_gjb.png");
    if (!bar) return;
    closeUpLayer->addChild(bar, 5);
    bar->setPosition(winSize.width * 0.5f, bar->getContentSize().height * 0.5f - 5);
    if (bar->getContentSize().width > 0) bar->setScaleX(winSize.width / bar->getContentSize().width);
}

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
    closeUpLayer->addChild(closeUpBoard, 3);
    closeUpBoard->setPosition(winSize.width / 2, winSize.height / 2);
    return true;
}

Sprite* LQT_CleaningTheRoomScene::addPiece(const char* picture, int z, float x, float depth) {
    Sprite* piece = Sprite::create(picture);
    if (!piece) return nullptr;
    closeUpBoard->addChild(piece, z);
    piece->setPosition(x, closeUpBoard->getContentSize().height - depth);
    return piece;
}

void LQT_CleaningTheRoomScene::addPieces(const char* const* pictures, const float (*places)[2], int count, int z,
                                         RefVector<Sprite>& pieces, RefVector<Sprite>& arrows) {
    for (int i = 0; i < count; ++i) {
        Sprite* piece = addPiece(pictures[i], z, places[i][0], places[i][1]);
        if (!piece) continue;
        Sprite* arrow = Sprite::create(kArrow);
        if (!arrow) continue;
        piece->addChild(arrow, 1);
        arrow->setAnchorPoint(Vec2(0, 0));
        arrow->setPosition(piece->getContentSize().width / 2, piece->getContentSize().height / 2);
        arrow->setOpacity(150);
        arrow->setScale(0.7f);
        arrow->setVisible(false);
        blinkFrom(arrow, 150);
        pieces.pushBack(piece);
        arrows.pushBack(arrow);
    }
}

KVTouchableSprite* LQT_CleaningTheRoomScene::addTool(Node* parent, const char* picture, const Vec2& at, bool enabled,
                                                     bool grey, const Vec2* anchor, int z) {
    KVTouchableSprite* tool = KVTouchableSprite::create(picture);
    if (!tool) {
        log("LQT_CleaningTheRoomScene: the tool %s has no picture", picture);
        return nullptr;
    }
    tool->setDelegate(this);
    if (anchor) tool->setAnchorPoint(*anchor);
    parent->addChild(tool, z);
    tool->setPosition(at);
    tool->setTouchEnabled(enabled);
    if (grey) tool->setColor(kGrey);
    toolHomes.push_back(at);
    toolArray.pushBack(tool);
    return tool;
}

void LQT_CleaningTheRoomScene::finishCloseUpTools(const Vec2& arrowAt) {
    toolDone.assign(toolArray.size(), false);
    if ((targetArrow = Sprite::create(kArrow))) {
        closeUpBoard->addChild(targetArrow, 6);
        targetArrow->setAnchorPoint(Vec2(0, 0));
        targetArrow->setPosition(arrowAt);
        targetArrow->setOpacity(100);
        targetArrow->setRotation(80);
        blinkFrom(targetArrow, 100);
    }
    if (!toolArray.empty()) playToolAnimation(toolArray.at(0));
}

void LQT_CleaningTheRoomScene::ShowTexie_shafa() {
    if (!openCloseUp("shoushi_tool_ssfk.png")) return;
    const float H = closeUpBoard->getContentSize().height;
    if ((tornSeam = Sprite::create("shoushi_problem_kx.png"))) {
        closeUpBoard->addChild(tornSeam, 1);
        tornSeam->setPosition(218, H - 368);
    }
    const char* dust[] = {"shoushi_problem_h_1.png", "shoushi_problem_h_2.png", "shoushi_problem_h_3.png"};
    const float dustAt[][2] = {{376, 449}, {291, 448}, {514, 380}};
    addPieces(dust, dustAt, 3, 1, dustPieces, dustArrows);
    const char* paper[] = {"shoushi_problem_z_1.png", "shoushi_problem_z_3.png", "shoushi_problem_z_4.png"};
    const float paperAt[][2] = {{171, 604}, {134, 583}, {100, 584}};
    addPieces(paper, paperAt, 3, 1, paperPieces, paperArrows);
    addToolBar();
    const float w = winSize.width;
    auto barY = [](const char* picture) {
        Sprite* probe = Sprite::create(picture);
        return probe ? probe->getContentSize().height * 0.5f : 0.0f;
    };
    sofaTrashCan = addTool(closeUpLayer, "shoushi_xzt_ljt.png", Vec2(w * 0.15f, barY("shoushi_xzt_ljt.png")), true, false);
    tongs = addTool(closeUpLayer, "shoushi_xzt_jz.png", Vec2(w * 0.35f, barY("shoushi_xzt_jz.png")), false, true);
    vacuum = addTool(closeUpLayer, "shoushi_xzt_xcq.png", Vec2(w * 0.6f, barY("shoushi_xzt_xcq.png")), false, true);
    sewingKit = addTool(closeUpLayer, "shoushi_xzt_zb.png", Vec2(w * 0.8f, barY("shoushi_xzt_zb.png")), false, true);
    finishCloseUpTools(Vec2(400, 230));
}

void LQT_CleaningTheRoomScene::ShowTexie_bingxiang() {
    if (!openCloseUp("shoushi_tool_ssbxk.png")) return;
    const float w = winSize.width;
    const float H = closeUpBoard->getContentSize().height;
    // The bar goes in before the tools, so the can (same z) draws above it.
    addToolBar();
    Sprite* can = Sprite::create("shoushi_xzt_ljt.png");
    const float canY = can ? can->getContentSize().height * 0.5f : 0;
    fridgeTrashCan = addTool(closeUpLayer, "shoushi_xzt_ljt.png", Vec2(w * 0.3f, canY), true, false);
    addPiece("shoushi_problem_pjp_1.png", 1, 228, 210);
    fridgeRubbishA = addTool(closeUpBoard, "shoushi_problem_pjp_2.png", Vec2(355, H - 289), false, false, nullptr, 1);
    addPiece("shoushi_problem_pjp_3.png", 1, 181, 445);
    const char* stain[] = {"shoushi_problem_wz_1.png", "shoushi_problem_wz_2.png", "shoushi_problem_wz_3.png"};
    const float stainAt[][2] = {{233, 368}, {321, 332}, {248, 600}};
    addPieces(stain, stainAt, 3, 1, stains, stainArrows);
    fridgeRubbishB = addTool(closeUpBoard, "shoushi_problem_ps_3.png", Vec2(317, H - 530), false, false, nullptr, 1);
    const Vec2 spongeAnchor(0, 515.0f / 554.0f);
    sponge = addTool(closeUpLayer, "shoushi_tool_xsj.png", Vec2(w * 0.65f, 120), false, true, &spongeAnchor);
    finishCloseUpTools(Vec2(530, 120));
}

void LQT_CleaningTheRoomScene::ShowTexie_zhuozi() {
    if (!openCloseUp("shoushi_tool_dqk.png")) return;
    const float w = winSize.width;
    const char* marks[] = {"shoushi_tool_jz_1.png", "shoushi_tool_jz_2.png", "shoushi_tool_jz_3.png"};
    const float marksAt[][2] = {{232, 282}, {107, 295}, {364, 332}};
    addPieces(marks, marksAt, 3, 2, tableMarks, tableMarkArrows);
    addPiece("shoushi_tool_jb_1.png", 1, 155, 166);
    addPiece("shoushi_tool_jb_1.png", 1, 401, 200);
    tableSpill = addPiece("shoushi_problem_dq_1.png", 1, 300, 397);
    addToolBar();
    const Vec2 scrubAnchor(0.5f, 100.0f / 109.0f);
    const Vec2 dryerAnchor(15.0f / 224.0f, 71.0f / 75.0f);
    const Vec2 clothAnchor(0.5f, 45.0f / 52.0f);
    scrubTool = addTool(closeUpLayer, "shoushi_tool_sz.png", Vec2(w * 0.2f, 120), true, false, &scrubAnchor);
    dryer = addTool(closeUpLayer, "shoushi_tool_hgj.png", Vec2(w * 0.35f, 100), false, true, &dryerAnchor);
    cloth = addTool(closeUpLayer, "shoushi_tool_mb.png", Vec2(w * 0.8f, 120), false, true, &clothAnchor);
    finishCloseUpTools(tableSpill ? tableSpill->getPosition() : Vec2(300, 0));
}
