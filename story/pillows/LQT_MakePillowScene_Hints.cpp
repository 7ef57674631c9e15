// The hints of the current tool: a finger sliding from the tool (or along an edge) to where it
// must go, blinking arrows on the creases or at the next pin, and the pulsing target marker.
// The marker is also the drop target the steps test against, so it is placed even where it
// stays hidden. At most one finger or pin arrow exists: none is made while one is in play.
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "story/navigation/LQT_PromptSp.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "story/pillows/PillowWorkshopLayout.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using namespace pillow_workshop;

namespace {

struct EdgeHint {
    Vec2 marker, from, to;
};

// Edge k's marker point and finger way, in its base's space (W x H).
EdgeHint edgeHint(int k, const Size& s) {
    const float W = s.width, H = s.height;
    switch (k) {
    case 0: return {{78, 0}, {78, 0}, {0, H}};
    case 1: return {{W, H / 2}, {W, H / 2}, {0, H / 2}};
    case 2: return {{W, H}, {W, H}, {0, 0}};
    default: return {{0, 0}, {0, 0}, {W, 0}};
    }
}

LQT_PromptSp* makeHint(Node* parent, const char* image) {
    LQT_PromptSp* hint = LQT_PromptSp::spriteWithFileName(image);
    if (hint) parent->addChild(hint, kHintZ, kHintTag);
    return hint;
}

} // namespace

void LQT_MakePillowScene::HomeShowPrompt(Ref* ref) {
    const int index = indexOfTool(ref);
    if (index < 0 || !targetMarker) return;
    KVTouchableSprite* tool = tools.at(static_cast<size_t>(index));

    // A finger from the middle of the tool's top edge to `end` of `endNode`; the marker (hidden)
    // stands at its end.
    auto fingerFromTool = [this, tool](const Node* endNode, const Vec2& end) {
        if (promptSprite || !endNode) return;
        promptSprite = makeHint(toolLayer, kFinger);
        if (!promptSprite) return;
        const Size size = tool->getContentSize();
        const Vec2 start = pointIn(tool, Vec2(size.width / 2, size.height), toolLayer);
        const Vec2 stop = pointIn(endNode, end, toolLayer);
        promptSprite->setPosition(start);
        promptSprite->promptPlayMoveAnimaton(start, stop);
        targetMarker->setPosition(stop);
    };

    switch (index) {
    case Cloth:
        if (tableSprite) fingerFromTool(tableSprite, Vec2(tableSprite->getContentSize().width / 2, kClothMarkerY));
        return;
    case Chalk:
    case Scissors: {
        const int k = toolStepCounts[static_cast<size_t>(index)];
        Node* base = (k >= 0 && k < 4 && pillowSprite) ? pillowSprite->getChildByTag(kEdges[k].baseTag) : nullptr;
        if (toolPhase == ToMarker) {
            targetMarker->setVisible(true);
            if (base) targetMarker->setPosition(pointIn(base, edgeHint(k, base->getContentSize()).marker, toolLayer));
        } else if (toolPhase == OnEdge && base && !promptSprite) {
            const EdgeHint hint = edgeHint(k, base->getContentSize());
            promptSprite = makeHint(toolLayer, kFinger);
            if (!promptSprite) return;
            const Vec2 from = pointIn(base, hint.from, toolLayer);
            promptSprite->setPosition(from);
            promptSprite->promptPlayMoveAnimaton(from, pointIn(base, hint.to, toolLayer));
            targetMarker->setPosition(from);
        }
        return;
    }
    case Iron:
        HomeChangePrompt(1, nullptr);
        for (Sprite* crease : creaseSprites) {
            if (crease->getOpacity() != 255) continue;
            LQT_PromptSp* arrow = makeHint(crease, kArrow);
            if (!arrow) continue;
            arrow->setAnchorPoint(Vec2::ZERO);
            arrow->promptPlayBlinkAnimation();
            arrow->setPosition(crease->convertToNodeSpace(crease->getParent()->convertToWorldSpace(crease->getPosition())));
            ironHintArrows.pushBack(arrow);
        }
        return;
    case Pins: {
        const int k = toolStepCounts[Pins];
        if (promptSprite || !pillowSprite || k < 0 || k >= 4) return;
        promptSprite = makeHint(toolLayer, kArrow);
        if (!promptSprite) return;
        promptSprite->setAnchorPoint(Vec2::ZERO);
        promptSprite->promptPlayBlinkAnimation();
        promptSprite->setPosition(pointIn(pillowSprite, kPinPoints[k], toolLayer));
        targetMarker->setPosition(promptSprite->getPosition());
        return;
    }
    case Needle: {
        const int k = toolStepCounts[Needle];
        Node* base = (k >= 0 && k < 3 && pillowSprite) ? pillowSprite->getChildByTag(kSeams[k].baseTag) : nullptr;
        if (!base) return;
        targetMarker->setVisible(true);
        targetMarker->setPosition(pointIn(base, stitchPoint(k, sewingTicks, base->getContentSize()), toolLayer));
        return;
    }
    case Cotton:
        fingerFromTool(pillowSprite, kCottonTarget);
        return;
    case SecondNeedle: {
        targetMarker->setVisible(true);
        const int k = toolStepCounts[SecondNeedle];
        if (pillowSprite && k >= 0 && k < 3) targetMarker->setPosition(pointIn(pillowSprite, kStrokePoints[k], toolLayer));
        return;
    }
    default: return;
    }
}

void LQT_MakePillowScene::HomeChangePrompt(int kind, Ref* hint) {
    if (targetMarker) targetMarker->setVisible(false);
    auto dropPrompt = [this] {
        promptSprite->stopAllActions();
        promptSprite->removeFromParentAndCleanup(true);
        promptSprite = nullptr;
    };
    if (kind == 0) {
        if (hint && hint == promptSprite) dropPrompt();
    } else if (kind == 1) {
        for (LQT_PromptSp* arrow : ironHintArrows) arrow->removeFromParentAndCleanup(true);
        ironHintArrows.clear();
        if (promptSprite) dropPrompt();
    }
}
