// Units, axes and the node transform: rotation turns clockwise, the transform order is
// translate * rotate * scale * translate(-anchor), bounding boxes hold under rotation and
// negative scale, and scenes, layers and menus keep their lower-left corner at their position.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

void expectNear(const Vec2& got, const Vec2& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

void expectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3f);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3f);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3f);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3f);
}

TEST(NodeTransform, WindowSizeIsTheDesignSize) {
    engine::testing::Harness h;
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(640, 960));
}

TEST(NodeTransform, PositiveRotationTurnsClockwise) {
    engine::testing::Harness h;
    Node* n = Node::create();
    n->setRotation(90);
    // A point on +x (right) lands on -y (down) after a clockwise quarter turn.
    expectNear(n->convertToWorldSpace(Vec2(10, 0)), Vec2(0, -10));
}

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float rotation;
    float scaleX, scaleY;
    Vec2 local;
    Vec2 parentPoint;
    Rect boundingBox;
};

TEST(NodeTransform, NodeToParentFollowsTheDecidedOrder) {
    engine::testing::Harness h;
    const TransformCase cases[] = {
        {"plain", {100, 50}, {0, 0}, {20, 10}, 0, 1, 1, {0, 0}, {100, 50}, {100, 50, 20, 10}},
        {"anchor middle", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 1, 1, {10, 5}, {100, 50}, {90, 45, 20, 10}},
        {"scaled about anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 2, 3, {20, 10}, {120, 65}, {80, 35, 40, 30}},
        {"rotated 90", {0, 0}, {0, 0}, {20, 10}, 90, 1, 1, {20, 0}, {0, -20}, {0, -20, 10, 20}},
        {"mirrored x", {100, 0}, {0, 0}, {20, 10}, 0, -1, 1, {20, 0}, {80, 0}, {80, 0, 20, 10}},
        {"mirrored y, anchored", {0, 0}, {0.5f, 0.5f}, {20, 10}, 0, 1, -1, {10, 10}, {0, -5}, {-10, -5, 20, 10}},
        {"rotated 45", {0, 0}, {0.5f, 0.5f}, {10, 10}, 45, 1, 1, {10, 5}, {3.5355f, -3.5355f},
         {-7.0711f, -7.0711f, 14.1421f, 14.1421f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setRotation(c.rotation);
        n->setScale(c.scaleX, c.scaleY);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.parentPoint);
        expectRectNear(n->getBoundingBox(), c.boundingBox);
    }
}

TEST(NodeTransform, PlainNodeHasNoSizeUntilSet) {
    engine::testing::Harness h;
    Node* n = Node::create();
    EXPECT_EQ(n->getContentSize(), Size::ZERO);
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(n->getAnchorPointInPoints(), Vec2::ZERO);
    n->setContentSize(Size(30, 40));
    EXPECT_EQ(n->getAnchorPointInPoints(), Vec2(15, 20));
}

TEST(NodeTransform, ContainersPlaceTheirLowerLeftCornerAtTheirPosition) {
    engine::testing::Harness h;
    std::vector<std::pair<const char*, Node*>> containers = {
        {"scene", Scene::create()}, {"layer", Layer::create()},
        {"colour layer", LayerColor::create(Color4B::BLACK, 100, 100)}, {"menu", Menu::create()}};
    for (auto& [name, node] : containers) {
        SCOPED_TRACE(name);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(30, 40);
        expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(30, 40));
        // Turned and scaled, it does so about its anchor: the anchor stays where it was.
        const Vec2 anchor = node->getAnchorPointInPoints();
        ASSERT_NE(anchor, Vec2::ZERO);
        node->setRotation(90);
        node->setScale(2, 0.5f);
        expectNear(node->convertToWorldSpace(anchor), Vec2(30, 40) + anchor);
        expectNear(node->convertToWorldSpace(anchor + Vec2(10, 0)), Vec2(30, 40) + anchor + Vec2(0, -20));
    }
}

// Game sprites report a content size of their own; everything that measures a node asks
// the virtual getter: its bounding box, a menu's hit test, the test kit's centre.
TEST(NodeTransform, ContentSizeIsAskedThroughTheVirtualGetter) {
    engine::testing::Harness h;
    class Sized : public MenuItem {
    public:
        const Size& getContentSize() const override { return size_; }
        Size size_{40, 20};
    };
    auto* item = new Sized();
    item->initWithCallback(nullptr);
    item->autorelease();
    item->setPosition(100, 200);
    EXPECT_EQ(item->Node::getContentSize(), Size::ZERO);
    expectRectNear(item->getBoundingBox(), Rect(100, 200, 40, 20));
    int fired = 0;
    item->setCallback([&](Ref*) { ++fired; });
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    Scene* scene = Scene::create();
    scene->addChild(menu);
    h.runWithScene(scene);
    h.step();
    expectNear(engine::testing::Harness::worldCenter(item), Vec2(120, 210));
    h.tap({135, 215});
    EXPECT_EQ(fired, 1);
}

TEST(NodeTransform, WorldConversionWorksBeforeTheNodeRuns) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    ASSERT_FALSE(child->isRunning());
    expectNear(child->convertToWorldSpace(Vec2(1, 1)), Vec2(122, 102));
    expectNear(child->convertToNodeSpace(Vec2(122, 102)), Vec2(1, 1));
}

TEST(NodeTransform, ZeroScaleGivesAFiniteSingularTransform) {
    engine::testing::Harness h;
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setScale(0);
    EXPECT_FALSE(n->getNodeToWorldTransform().isInvertible());
    Vec2 p = n->convertToNodeSpace(Vec2(5, 5));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    expectRectNear(n->getBoundingBox(), Rect(0, 0, 0, 0));
}

// Through a zero scale, on the node or any ancestor, no conversion lands inside the node's
// content or anyone's box, wherever the point is, so a hit test built on them never hits it.
TEST(NodeTransform, NoConversionThroughAZeroScaleLandsInsideAnything) {
    engine::testing::Harness h;
    const struct {
        const char* name;
        Vec2 nodeScale, parentScale;
    } cases[] = {
        {"node at zero scale", {0, 0}, {1, 1}},
        {"node at zero x scale", {0, 1}, {1, 1}},
        {"parent at zero scale", {1, 1}, {0, 0}},
        {"parent at zero y scale", {1, 1}, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        parent->setScale(c.parentScale.x, c.parentScale.y);
        Node* n = Node::create();
        n->setContentSize(Size(50, 50));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setScale(c.nodeScale.x, c.nodeScale.y);
        parent->addChild(n);
        const Rect content(0, 0, 50, 50);
        for (Vec2 world : {Vec2(0, 0), Vec2(100, 100), Vec2(-25, -25), Vec2(125, 125)}) {
            const Vec2 local = n->convertToNodeSpace(world);
            EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
            EXPECT_FALSE(content.containsPoint(local)) << world.x << "," << world.y;
            EXPECT_FALSE(Rect(-1e6f, -1e6f, 2e6f, 2e6f).containsPoint(local));
            EXPECT_FALSE(Rect(-25, -25, 50, 50).containsPoint(n->convertToNodeSpaceAR(world)));
            EXPECT_FALSE(content.containsPoint(n->getWorldToNodeTransform().apply(world)));
        }
    }
}

} // namespace
