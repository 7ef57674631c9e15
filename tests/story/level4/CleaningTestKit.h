// Shared set-up of the room-cleaning tests: the navigation screens' harness and Java side, the
// level on screen, a tap on a spot, and a player who drags each tool to where it works and
// plays a close-up or the first aid through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "story/cleaning_spa/LQT_CleaningTheRoomScene.h"
#include "tests/story/navigation/NavigationTestKit.h"
#include "ui/KVTouchableSprite.h"

namespace level4test {

using engine::Vec2;
using Room = LQT_CleaningTheRoomScene;

class CleaningTest : public navtest::NavigationTest {
protected:
    Room* room() const { return screen<Room>(); }

    // Runs a fresh level (in place of the running screen, if any) and its first frame.
    Room* openRoom() {
        engine::Scene* scene = Room::createScene();
        EXPECT_NE(scene, nullptr);
        if (h.runningScene()) h.replaceScene(scene);
        else h.runWithScene(scene);
        h.step();
        return room();
    }

    static Vec2 world(const engine::Node* node, const Vec2& local) { return node->convertToWorldSpace(local); }
    // Where a node's anchor point is on the screen.
    static Vec2 anchorOnScreen(const engine::Node* node) { return world(node->getParent(), node->getPosition()); }
    // The middle of a node's bounding box, on the screen.
    static Vec2 boxMiddle(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return world(node->getParent(), Vec2(box.getMidX(), box.getMidY()));
    }

    // Taps a point of spot `spot` that no other spot covers and lets the dim fade in.
    void openSpot(int spot) {
        h.tap(spotPoint(spot));
        h.stepSeconds(0.3f);
    }
    Vec2 spotPoint(int spot) const;

    using Target = std::function<Vec2()>;
    // Picks the tool up at its middle, then moves the finger so that the tool's anchor goes to
    // `target()` (screen space, asked once the tool is held, so what the pick-up moves is where
    // it went) in `moves` equal moves; lifts the finger unless told not to.
    void drag(const engine::Node* tool, const Target& target, int moves = 4, bool lift = true) {
        const Vec2 start = h.worldCenter(tool);
        h.touchDown(start);
        const Vec2 offset = target() - anchorOnScreen(tool);
        if (dragLog) dragLog->push_back(engine::format("drag %.0f %.0f %.0f %.0f", start.x, start.y, start.x + offset.x, start.y + offset.y));
        for (int i = 1; i <= moves; ++i) h.touchMove(start + offset * (static_cast<float>(i) / moves));
        if (lift) h.touchUp(start + offset);
    }
    void drag(const engine::Node* tool, const Vec2& target, int moves = 4, bool lift = true) {
        drag(tool, Target([target] { return target; }), moves, lift);
    }

    // Drags a tool of the open close-up onto `target` and, when the drop is accepted, runs
    // the frames until its work has handed back; false when no drop was accepted.
    bool useTool(KVTouchableSprite* tool, const Target& target) {
        drag(tool, target);
        // A tool that left the close-up's list (the sewing kit) was accepted too.
        const bool accepted = room()->isToolBusy() || !room()->getToolArray().contains(tool);
        h.stepUntil([this] { return !room()->isToolBusy(); }, 600);
        h.step();
        return accepted;
    }

    // Each close-up played through from its tap; leaves the room with that spot clean.
    void cleanSofa(const std::function<void(const char* step)>& afterStep = {});
    void cleanFridge(const std::function<void(const char* step)>& afterStep = {});
    void cleanTable(const std::function<void(const char* step)>& afterStep = {});
    // The first aid from the girl's walk up to the balloons' end.
    void giveFirstAid(const std::function<void(const char* step)>& afterStep = {});

    // Where the single-drop tools hit: the target arrow's middle, asked when the tool is held.
    Target arrowMiddle() const {
        return [this] { return boxMiddle(room()->getTargetArrow()); };
    }
    // The anchor of the first piece left in a list (where point tests hit), or its box middle.
    static Target firstPiece(const engine::RefVector<engine::Sprite>& pieces, bool anchor) {
        return [&pieces, anchor] { return anchor ? anchorOnScreen(pieces.at(0)) : boxMiddle(pieces.at(0)); };
    }

    static GameSharedService* game() { return GameSharedService::getGameInstance(); }

    // When set, every drag of the kit is written here as the headless script's drag line.
    std::vector<std::string>* dragLog = nullptr;
};

} // namespace level4test
