// The cloth: its drop onto the table, and everything its arrival lays out: the cloth sprite,
// its four scraps, the four (still empty) chalk lines and the four creases. Also the drop
// tests the tools share.
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

// A rectangle of `size` centred on `centre` (the corner computed in double precision).
Rect centredOn(const Vec2& centre, const Size& size) {
    const double x = static_cast<double>(centre.x) - static_cast<double>(size.width) / 2;
    const double y = static_cast<double>(centre.y) - static_cast<double>(size.height) / 2;
    return Rect(static_cast<float>(x), static_cast<float>(y), size.width, size.height);
}

} // namespace

// Cloth and chalk: the tool's box meets a marker-sized rectangle around the marker (its pulse
// left out).
bool LQT_MakePillowScene::markerRectHits(const Node* tool) const {
    if (!targetMarker || !tool->getParent()) return false;
    const Vec2 marker = pointIn(toolLayer, targetMarker->getPosition(), tool->getParent());
    return tool->getBoundingBox().intersectsRect(centredOn(marker, targetMarker->getContentSize()));
}

// Pins, needle, second needle: the marker's box, as it pulses, holds the tool's tip.
bool LQT_MakePillowScene::markerBoxHoldsTool(const Node* tool) const {
    if (!targetMarker || !tool->getParent()) return false;
    const Vec2 tip = pointIn(tool->getParent(), tool->getPosition(), toolLayer);
    return targetMarker->getBoundingBox().containsPoint(tip);
}

void LQT_MakePillowScene::moveBu(Ref* ref) {
    if (ref != clothTool || !clothTool->isTouchEnabled() || !markerRectHits(clothTool)) return;
    moveOntoMarker(clothTool, nullptr);
    HomeChangePrompt(0, promptSprite);
}

void LQT_MakePillowScene::arriveCloth() {
    clothTool->setVisible(false);
    pillowSprite = Sprite::create(kClothImage);
    if (pillowSprite) {
        tableLayer->addChild(pillowSprite, 0);
        pillowSprite->setPosition(pointIn(toolLayer, clothTool->getPosition(), tableLayer));
        const float clothH = pillowSprite->getContentSize().height;
        for (const Scrap& s : kScraps) {
            Sprite* scrap = Sprite::create(s.image);
            if (!scrap) continue;
            pillowSprite->addChild(scrap, s.z, s.tag);
            scrap->setPosition(s.x, clothH - s.yFromTop);
        }
        initXian();
    } else {
        log("LQT_MakePillowScene: no cloth picture");
    }
    toolPhase = ToMarker;
    toolDone[Cloth] = true;
    suitMoveBackDesk(clothTool);
}

void LQT_MakePillowScene::initXian() {
    ProgressTimer** fields[4] = {&rightEdgeBar, &topEdgeBar, &leftEdgeBar, &bottomEdgeBar};
    for (int k : kEdgeBuildOrder) {
        const Edge& e = kEdges[k];
        Sprite* base = Sprite::create(e.image);
        Sprite* line = Sprite::create(e.image);
        if (!base || !line) continue;
        base->setOpacity(0);
        pillowSprite->addChild(base, kEdgeBaseZ, e.baseTag);
        base->setAnchorPoint(e.baseAnchor);
        base->setPosition(e.basePosition);
        ProgressTimer* bar = ProgressTimer::create(line);
        bar->setType(ProgressTimer::Type::BAR);
        bar->setBarChangeRate(e.changeRate);
        bar->setMidpoint(e.chalkMidpoint);
        bar->setPercentage(0);
        const Size size = base->getContentSize();
        bar->setPosition(size.width / 2, size.height / 2);
        base->addChild(bar, kBarZ);
        *fields[k] = bar;
    }
    initZheZhou();
}

void LQT_MakePillowScene::initZheZhou() {
    for (const Crease& c : kCreases) {
        Sprite* crease = Sprite::create(c.image);
        if (!crease) continue;
        pillowSprite->addChild(crease, 0);
        crease->setAnchorPoint(c.anchor);
        crease->setPosition(c.position);
        creaseSprites.pushBack(crease);
    }
}
