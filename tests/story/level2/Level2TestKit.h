// Shared set-up of the pillow workshop's tests: the navigation screens' harness and Java side,
// the workshop opened on its own, drags that take a tool where a step wants it (through real
// touches), and one routine per piece of work, so a test can play the level up to any tool.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/navigation/LQT_PromptSp.h"
#include "story/pillows/LQT_MakePillowScene.h"
#include "tests/story/navigation/NavigationTestKit.h"
#include "ui/KVTouchableSprite.h"

namespace level2test {

using engine::Vec2;
using Tool = LQT_MakePillowScene::ToolIndex;

// The cloth's lines as the level is to draw them, written out here rather than read from the
// level, so that a wrong number there fails. Edges: k = 0 right, 1 top, 2 left, 3 bottom; seams:
// k = 0 right, 1 top, 2 bottom. Points are in cloth space.
struct EdgeLine {
    const char* image;
    int baseTag;
    Vec2 baseAnchor, basePosition;
    Vec2 changeRate, chalkMidpoint, doneMidpoint;
    int scrapTag;
};
inline const EdgeLine kEdgeLines[4] = {
    {"zz_tool_x_2.png", 11, {1, 0}, {422, 21}, {0, 1}, {1, 0}, {1, 1}, 21},
    {"zz_tool_x_1.png", 12, {1, 1}, {342, 264}, {1, 0}, {1, 0}, {0, 0}, 22},
    {"zz_tool_x_4.png", 14, {1, 1}, {66, 264}, {0, 1}, {1, 1}, {1, 0}, 23},
    {"zz_tool_x_3.png", 13, {1, 0}, {418, 20}, {1, 0}, {0, 0}, {1, 0}, 24},
};
inline constexpr int kSeamTags[3] = {101, 102, 103};
inline const Vec2 kSeamBasePositions[3] = {{422, 18}, {342, 264}, {418, 20}};
inline const Vec2 kPinPoints[4] = {{410, 30}, {340, 258}, {74, 258}, {15, 30}};
// The right edge and seam: x = W - y / this; the left edge: x = W - (H - y) * this (tan 15).
inline constexpr double kRightSlant = 3.3331733, kLeftSlant = 0.26794919;
// Seam k's stitch at tick t, in its base's space: (t + 1) tenths along the seam.
inline Vec2 stitchAt(int k, int t, const engine::Size& base) {
    const float f = static_cast<float>(t + 1) / 10;
    if (k == 1) return Vec2(base.width * (1 - f), base.height / 2);
    if (k == 2) return Vec2(base.width * f, base.height / 2);
    const double y = static_cast<double>(base.height) * (t + 1) * 0.1;
    return Vec2(static_cast<float>(base.width - y / kRightSlant), static_cast<float>(y));
}

class WorkshopTest : public navtest::NavigationTest {
protected:
    static constexpr float kFrame = engine::testing::Harness::kFrame;

    static GameSharedService* game() { return GameSharedService::getGameInstance(); }

    // The workshop on its own, in place of whatever runs.
    LQT_MakePillowScene* open() {
        if (h.runningScene()) {
            h.replaceScene(LQT_MakePillowScene::createScene());
            h.step();
        } else {
            show(LQT_MakePillowScene::createScene());
        }
        ws = screen<LQT_MakePillowScene>();
        EXPECT_NE(ws, nullptr);
        return ws;
    }

    KVTouchableSprite* tool(int index) const { return ws->getTool(index); }
    // A node's position (its anchor) in world space.
    static Vec2 world(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    // A point of a node's own space in world space.
    static Vec2 world(const engine::Node* node, const Vec2& p) { return node->convertToWorldSpace(p); }
    Vec2 markerWorld() const { return world(ws->getTargetMarker()); }
    engine::Node* clothChild(int tag) const {
        return ws->getPillowSprite() ? ws->getPillowSprite()->getChildByTag(tag) : nullptr;
    }

    // Grabs the tool at its middle and drags so that its anchor ends on `target()` (asked for
    // after the finger went down, when the hint of the drag has been placed), in `moves` steps;
    // the finger lifts there. Returns the world point the finger lifted at.
    Vec2 dragOnto(KVTouchableSprite* t, const std::function<Vec2()>& target, int moves = 4) {
        const Vec2 grab = engine::testing::Harness::worldCenter(t);
        h.touchDown(grab);
        const Vec2 end = grab + (target() - world(t));
        for (int i = 1; i <= moves; ++i) h.touchMove(grab + (end - grab) * (static_cast<float>(i) / moves));
        h.touchUp(end);
        return end;
    }
    Vec2 dragOntoMarker(KVTouchableSprite* t) {
        return dragOnto(t, [this] { return markerWorld(); });
    }
    // Grabs the tool at its middle and moves the finger by each delta in turn; lifts unless told
    // not to.
    void dragBy(KVTouchableSprite* t, std::initializer_list<Vec2> deltas, bool lift = true) {
        Vec2 finger = engine::testing::Harness::worldCenter(t);
        h.touchDown(finger);
        for (const Vec2& d : deltas) {
            finger += d;
            h.touchMove(finger);
        }
        if (lift) h.touchUp(finger);
    }

    // Edge k's base (its line's invisible frame) and a point of it in world space.
    engine::Node* edgeBase(int k) const { return clothChild(kEdgeLines[k].baseTag); }
    Vec2 edgePoint(int k, float fx, float fy) const {
        engine::Node* base = edgeBase(k);
        const engine::Size s = base->getContentSize();
        return world(base, Vec2(fx * s.width, fy * s.height));
    }
    // The far end of edge k, where a stroke finishes.
    Vec2 edgeEnd(int k) const {
        switch (k) {
        case 0: return edgePoint(0, 0, 1);
        case 1: return edgePoint(1, 0, 0.5f);
        case 2: return edgePoint(2, 0, 0);
        default: return edgePoint(3, 1, 0.5f);
        }
    }

    // --- one piece of work each, ending when the tool is back on the tray ----------------------
    void layCloth() {
        dragOntoMarker(tool(Tool::Cloth));
        h.stepSeconds(0.4f);
    }
    // Drops the chalk or the scissors on the start of the next edge and waits for its arrival.
    void ontoEdge(int index) {
        dragOntoMarker(tool(index));
        h.stepSeconds(0.6f);
    }
    // Draws the tool on its edge past the edge's end, then waits for it to be home.
    void alongEdge(int index) {
        const int k = ws->getToolStepCount(index);
        KVTouchableSprite* t = tool(index);
        const Vec2 overshoot = (edgeEnd(k) - world(t)) * 1.2f;
        dragBy(t, {overshoot * 0.5f, overshoot * 0.5f});
        h.stepSeconds(index == Tool::Chalk ? 0.9f : 0.6f);
    }
    void workEdge(int index) {
        ontoEdge(index);
        alongEdge(index);
    }
    // Holds the iron over the first crease arrow and lets its stroke run.
    void ironCrease() {
        KVTouchableSprite* iron = tool(Tool::Iron);
        // In one move, so the iron passes over no other arrow on its way.
        dragOnto(
            iron,
            [this] {
                const auto& arrows = ws->getIronHintArrows();
                return arrows.empty() ? world(tool(Tool::Iron)) : world(arrows.front());
            },
            1);
        h.stepSeconds(1.7f);
    }
    void setPin() {
        dragOntoMarker(tool(Tool::Pins));
        h.stepSeconds(0.4f);
    }
    void sewSeam() {
        dragOntoMarker(tool(Tool::Needle));
        h.stepSeconds(0.6f + 4.5f + 0.4f);
    }
    void pushCotton() {
        dragOntoMarker(tool(Tool::Cotton));
        h.stepSeconds(0.3f + 0.2f + 0.3f);
    }
    void closeStroke() {
        dragOntoMarker(tool(Tool::SecondNeedle));
        h.stepSeconds(0.6f + 0.3f + 1.6f);
    }

    // Plays every piece of work of the tools before `next`; page 2 is in when `next` is past the
    // iron.
    void playUntil(int next) {
        if (next > Tool::Cloth) layCloth();
        if (next > Tool::Chalk)
            for (int i = 0; i < 4; ++i) workEdge(Tool::Chalk);
        if (next > Tool::Scissors)
            for (int i = 0; i < 4; ++i) workEdge(Tool::Scissors);
        if (next > Tool::Iron) {
            for (int i = 0; i < 4; ++i) ironCrease();
            h.stepSeconds(0.4f);
        }
        if (next > Tool::Pins)
            for (int i = 0; i < 4; ++i) setPin();
        if (next > Tool::Needle)
            for (int i = 0; i < 3; ++i) sewSeam();
        if (next > Tool::Cotton)
            for (int i = 0; i < 3; ++i) pushCotton();
        if (next > Tool::SecondNeedle)
            for (int i = 0; i < 3; ++i) closeStroke();
    }

    std::string playing(int track = 0) const {
        auto* entry = ws->getGirl() ? ws->getGirl()->getCurrent(track) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    static bool isGrey(const engine::Node* node) {
        const engine::Color3B c = node->getColor();
        return c.r == 50 && c.g == 50 && c.b == 50;
    }

    LQT_MakePillowScene* ws = nullptr;
};

} // namespace level2test
