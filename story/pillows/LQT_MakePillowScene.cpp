// Building the workshop: its layers, the girl and her reactions, the table and the tray with
// its eight tools, and the pulse that marks the tool to use next.
#include "story/pillows/LQT_MakePillowScene.h"

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/Event.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/OutfitCatalogue.h"
#include "story/navigation/SkeletonReports.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"
#include "ui/RMBgLayer.h"

using namespace engine;
using namespace pillow_workshop;
using engine::spine::SkeletonAnimation;

LQT_MakePillowScene::~LQT_MakePillowScene() = default;

Scene* LQT_MakePillowScene::createScene() {
    LQT_MakePillowScene* workshop = create();
    if (!workshop) {
        log("LQT_MakePillowScene: the workshop could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(workshop, kSceneLayerZ);
    if (workshop->backgroundLayer) scene->addChild(workshop->backgroundLayer, kBackgroundZ);
    scene->addChild(workshop->topLayer, kTopLayerZ);
    scene->addChild(workshop->tableLayer, kTableLayerZ);
    scene->addChild(workshop->toolLayer, kToolLayerZ);
    // From here on the scene owns the four layers.
    workshop->heldLayers_.clear();
    return scene;
}

LQT_MakePillowScene* LQT_MakePillowScene::create() { return createWithInit<LQT_MakePillowScene>(); }

bool LQT_MakePillowScene::init() {
    if (!RMBaseScene::init()) return false;
    PXAD::showInmobi();

    // Without its picture the workshop still plays, over the bare window.
    backgroundLayer = RMBgLayer::layerWithFile(kBackground);
    topLayer = Layer::create();
    tableLayer = Layer::create();
    toolLayer = Layer::create();
    for (Node* layer : {static_cast<Node*>(backgroundLayer), static_cast<Node*>(topLayer),
                        static_cast<Node*>(tableLayer), static_cast<Node*>(toolLayer)})
        if (layer) heldLayers_.pushBack(layer);
    promptSprite = nullptr;
    winSize = Director::getInstance()->getWinSize();
    const float w = winSize.width, h = winSize.height;

    if (Sprite* strip = Sprite::create(kTopStrip)) {
        topLayer->addChild(strip);
        strip->setAnchorPoint(Vec2(0, 1));
        strip->setPosition(0, h);
        if (strip->getContentSize().width > 0) strip->setScaleX(w / strip->getContentSize().width);
    }

    initBody();

    // The table over the girl's lower half, then the tray strip; both stretch across the foot.
    tableSprite = Sprite::create(kTable);
    for (Sprite* picture : {tableSprite, Sprite::create(kTableTop)}) {
        if (!picture) continue;
        tableLayer->addChild(picture, 0);
        picture->setAnchorPoint(Vec2(0.5f, 0));
        picture->setPosition(w / 2, 0);
        if (picture->getContentSize().width > 0) picture->setScaleX(w / picture->getContentSize().width);
    }

    initSweatSuit();

    if (MenuItemImage* gift = addMiniGameButton(topLayer)) {
        const Size size = gift->getContentSize();
        if (Node* menu = gift->getParent()) menu->setPosition(size.width / 2, size.height + kGiftLift);
    }
    return true;
}

void LQT_MakePillowScene::onEnter() {
    RMBaseScene::onEnter();
    PXAD::showInmobi();
    PXAD::showStickee(true, 4);
}

void LQT_MakePillowScene::onExit() {
    Layer::onExit();
    PXAD::showStickee(false, 4);
}

// --- the girl ----------------------------------------------------------------------------------

void LQT_MakePillowScene::initBody() {
    const int girl = GameSharedService::getGameInstance()->getPeopleIndex();
    girlSkeleton = SkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
    if (!girlSkeleton) return;
    tableLayer->addChild(girlSkeleton);
    girlSkeleton->setPosition(winSize.width / 2, kGirlY);
    routeSkeletonReports(girlSkeleton, this);
    girlSkeleton->setSkin(format("renwu%d", girl));
    girlSkeleton->setAnimation(0, kIdle, true);
    girlSkeleton->update(0);
    girlSkeleton->scheduleUpdate();
    applySavedOutfit(girlSkeleton, kStoryGirlOutfit);
}

void LQT_MakePillowScene::playHappy1Animation() {
    if (girlSkeleton) girlSkeleton->setAnimation(0, kLaugh, false);
}

void LQT_MakePillowScene::playHappy2Animation() {
    if (girlSkeleton) girlSkeleton->setAnimation(0, kCheer, false);
}

void LQT_MakePillowScene::SkeletonAnimationStartListener(int) { log("--- StartListener"); }

void LQT_MakePillowScene::SkeletonAnimationEndListener(int) {}

void LQT_MakePillowScene::SkeletonAnimationCompleteListener(int track, int) {
    log("--- CompleteListener");
    spine::TrackEntry* entry = girlSkeleton ? girlSkeleton->getCurrent(track) : nullptr;
    if (!entry) return;
    const std::string& name = entry->getAnimationName();
    if (name == kLaugh || name == kCheer) girlSkeleton->setAnimation(0, kIdle, true);
}

void LQT_MakePillowScene::SkeletonAnimationEventListener(int track, const spine::Event* event) {
    if (!event) return;
    log("%d event: %s, %d, %f, %s", track, event->getName().c_str(), event->getIntValue(),
        static_cast<double>(event->getFloatValue()), event->getStringValue().c_str());
}

// --- the tray ----------------------------------------------------------------------------------

Vec2 LQT_MakePillowScene::pointIn(const Node* from, const Vec2& p, const Node* to) {
    return to->convertToNodeSpace(from->convertToWorldSpace(p));
}

// Rule A: the tool's vertical centre on the picture's; rule B: the cotton's centre on a point.
void LQT_MakePillowScene::placeOnIcon(int index, KVTouchableSprite* tool, Sprite* icon) {
    const ToolRow& row = kTools[index];
    const Size picture = icon->getContentSize();
    const Size self = tool->getContentSize();
    Vec2 onIcon = kCottonOnIcon;
    if (row.rule == OnIcon::RuleA)
        onIcon = Vec2(picture.width * row.anchor.x, picture.height / 2 - self.height * (0.5f - row.anchor.y));
    Vec2 at = pointIn(icon, onIcon, toolLayer);
    if (row.rule == OnIcon::RuleB)  // the centre, not the anchor, goes on the point
        at += Vec2(self.width * (row.anchor.x - 0.5f), self.height * (row.anchor.y - 0.5f));
    tool->setPosition(at);
}

void LQT_MakePillowScene::initSweatSuit() {
    const float w = winSize.width;
    KVTouchableSprite** fields[kToolCount] = {&clothTool, &chalkTool,  &scissorsTool, &ironTool,
                                              &pinsTool,  &needleTool, &cottonTool,   &secondNeedleTool};
    for (int i = 0; i < kToolCount; ++i) {
        const ToolRow& row = kTools[i];
        Sprite* icon = nullptr;
        if (row.icon && (icon = Sprite::create(row.icon))) {
            toolLayer->addChild(icon, 0);
            // Page-2 pictures first stand where page 2 puts them, so the home is recorded there.
            icon->setPosition((row.iconHomeX > 0 ? row.iconHomeX : row.startX) * w, row.y);
        }
        if (i == Chalk) chalkIcon = icon;
        if (i == Pins) pinsIcon = icon;
        if (i == Cotton) cottonIcon = icon;

        KVTouchableSprite* tool = KVTouchableSprite::create(row.image);
        *fields[i] = tool;
        if (!tool) {
            log("LQT_MakePillowScene: tool %d has no picture", i);
            continue;
        }
        tool->setDelegate(this);
        toolLayer->addChild(tool, 0, row.tag);
        tool->setAnchorPoint(row.anchor);
        tool->setTouchEnabled(false);
        if (i == Pins) {
            const Size s = tool->getContentSize();
            tool->setRect(Rect(-s.width / 2, -s.height / 4, 2 * s.width, 1.5f * s.height));
        }
        if (icon) {
            placeOnIcon(i, tool, icon);
            toolHomes[static_cast<size_t>(i)] = tool->getPosition();
            tool->setOpacity(0);
            if (row.iconHomeX > 0) {
                icon->setPosition(row.startX * w, row.y);
                placeOnIcon(i, tool, icon);
            }
        } else {
            toolHomes[static_cast<size_t>(i)] = Vec2(row.homeX * w, row.y);
            tool->setPosition(row.startX * w, row.y);
        }
        tools.pushBack(tool);
    }

    for (Sprite* grey : {static_cast<Sprite*>(chalkIcon), static_cast<Sprite*>(scissorsTool),
                         static_cast<Sprite*>(ironTool), static_cast<Sprite*>(pinsIcon),
                         static_cast<Sprite*>(needleTool), static_cast<Sprite*>(cottonIcon),
                         static_cast<Sprite*>(secondNeedleTool)})
        if (grey) grey->setColor(kGrey);
    toolDone.fill(false);
    toolStepCounts.fill(0);
    if (clothTool) {
        clothTool->setTouchEnabled(true);
        playSweatSuitAnimation(clothTool);
    }

    targetMarker = Sprite::create(kMarker);
    if (targetMarker) {
        toolLayer->addChild(targetMarker);
        targetMarker->setPosition(Vec2::ZERO);
        targetMarker->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(kMarkerPulse, kMarkerBig), ScaleTo::create(kMarkerPulse, kMarkerSmall), nullptr)));
        targetMarker->setVisible(false);
    }
}

void LQT_MakePillowScene::playSweatSuitAnimation(Sprite* item) {
    if (!item) return;
    item->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseUp, 1.0f),
                                                           DelayTime::create(kPulseHold),
                                                           ScaleTo::create(kPulseDown, kPulseSmall), nullptr)));
    if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle)) {
        sparkle->setAutoRemoveOnFinish(true);
        const Size size = item->getContentSize();
        sparkle->setPosition(size.width / 2, size.height / 2);
        item->addChild(sparkle, kSparkleZ);
    }
}

// --- lookups -----------------------------------------------------------------------------------

int LQT_MakePillowScene::indexOfTool(const Ref* tool) const {
    if (!tool) return -1;
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools.at(i) == tool) return static_cast<int>(i);
    return -1;
}

Sprite* LQT_MakePillowScene::iconOf(const Node* tool) const {
    if (tool && tool == chalkTool) return chalkIcon;
    if (tool && tool == pinsTool) return pinsIcon;
    if (tool && tool == cottonTool) return cottonIcon;
    return nullptr;
}

KVTouchableSprite* LQT_MakePillowScene::getTool(int index) const {
    return index >= 0 && index < static_cast<int>(tools.size()) ? tools.at(static_cast<size_t>(index)) : nullptr;
}

Sprite* LQT_MakePillowScene::getToolIcon(int index) const { return iconOf(getTool(index)); }

Vec2 LQT_MakePillowScene::getToolHome(int index) const {
    return index >= 0 && index < kToolCount ? toolHomes[static_cast<size_t>(index)] : Vec2::ZERO;
}

bool LQT_MakePillowScene::isToolDone(int index) const {
    return index >= 0 && index < kToolCount && toolDone[static_cast<size_t>(index)];
}

int LQT_MakePillowScene::getToolStepCount(int index) const {
    return index >= 0 && index < kToolCount ? toolStepCounts[static_cast<size_t>(index)] : 0;
}

ProgressTimer* LQT_MakePillowScene::getEdgeBar(int k) const {
    switch (k) {
    case 0: return rightEdgeBar;
    case 1: return topEdgeBar;
    case 2: return leftEdgeBar;
    case 3: return bottomEdgeBar;
    default: return nullptr;
    }
}

ProgressTimer* LQT_MakePillowScene::getSeamBar(int k) const {
    switch (k) {
    case 0: return rightSeamBar;
    case 1: return topSeamBar;
    case 2: return bottomSeamBar;
    default: return nullptr;
    }
}
