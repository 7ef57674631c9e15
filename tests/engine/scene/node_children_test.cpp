// Children: tags, z order with arrival order for equals, reordering, global z and negative z in
// the draw order, opacity and colour cascading only where switched on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

// A node that draws one solid quad, so the recording renderer sees it.
class Box : public LayerColor {
public:
    static Box* make(const char* name) {
        auto* b = new Box();
        b->initWithColor(Color4B::WHITE, 10, 10);
        b->autorelease();
        b->setName(name);
        return b;
    }
};

std::vector<std::string> childNames(Node* parent) {
    std::vector<std::string> names;
    for (Node* c : parent->getChildren()) names.push_back(c->getName());
    return names;
}

std::vector<std::string> drawnNames(const engine::testing::RecordingRenderer& r) {
    std::vector<std::string> names;
    for (const Node* n : r.drawOrder()) names.push_back(n->getName());
    return names;
}

TEST(NodeChildren, TagsFindAndRemoveAndAMissDoesNothing) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(8);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(NodeChildren, ALookupByNameThatMissesGivesNullAndSaysSo) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    a->setName("btn_close");
    parent->addChild(a);
    h.clearLog();
    EXPECT_EQ(parent->getChildByName("btn_close"), a);
    EXPECT_TRUE(h.logLines().empty());
    EXPECT_EQ(parent->getChildByName("btn_open"), nullptr);
    EXPECT_EQ(h.logLines().size(), 1u);
    EXPECT_TRUE(h.logContains("\"btn_open\""));
}

TEST(NodeChildren, EqualZKeepArrivalOrderAndReorderGoesAfterNewEquals) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    const char* names[] = {"a", "b", "c", "d"};
    const int zs[] = {1, 0, 1, 0};
    Node* nodes[4];
    for (int i = 0; i < 4; ++i) {
        nodes[i] = Node::create();
        nodes[i]->setName(names[i]);
        parent->addChild(nodes[i], zs[i]);
    }
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->reorderChild(nodes[1], 1);  // b joins a and c, after them
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "a", "c", "b"}));
    nodes[0]->setLocalZOrder(1);  // same z again: a moves after its equals
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "c", "b", "a"}));
}

TEST(NodeChildren, NegativeZDrawsBelowTheParentAndGlobalZDrawsLast) {
    engine::testing::Harness h;
    Scene* scene = Scene::create();
    Box* parent = Box::make("parent");
    Box* below = Box::make("below");
    Box* above = Box::make("above");
    Box* overlay = Box::make("overlay");
    Box* sibling = Box::make("sibling");
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(overlay, 0);
    overlay->setGlobalZOrder(5);
    scene->addChild(parent, 0);
    scene->addChild(sibling, 1);
    h.runWithScene(scene);
    h.step();
    EXPECT_EQ(drawnNames(h.renderer()),
              (std::vector<std::string>{"below", "parent", "above", "sibling", "overlay"}));
}

TEST(NodeChildren, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    engine::testing::Harness h;
    Scene* scene = Scene::create();
    Box* parent = Box::make("parent");
    parent->addChild(Box::make("child"));
    scene->addChild(parent);
    parent->setVisible(false);
    h.runWithScene(scene);
    h.step();
    EXPECT_TRUE(h.renderer().lastFrame().empty());
}

TEST(NodeChildren, GetChildrenIsASnapshotSafeToRemoveFrom) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create());
    for (Node* c : parent->getChildren()) c->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeChildren, OpacityCascadesOnlyWhenSwitchedOn) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST(NodeChildren, ColourCascadesOnlyWhenSwitchedOn) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST(NodeChildren, AddingANodeThatHasAParentIsRefused) {
    engine::testing::Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(h.logContains("already has a parent"));
}

// Children removed one by one (by the parent, by themselves, inside a walk of a snapshot)
// leave the others in their order, counted, found by tag and reorderable; a removed child can
// come back, after its new equals.
TEST(NodeChildren, RemovingChildrenOneByOneKeepsTheRestInOrder) {
    engine::testing::Harness h;
    Node* parent = Node::create();
    std::vector<Node*> kids;
    for (int i = 0; i < 10; ++i) {
        Node* kid = Node::create();  // the frame's pool keeps removed ones alive for the test
        parent->addChild(kid, i % 3, i);  // z 0,1,2,0,1,2,...
        kids.push_back(kid);
    }
    auto tags = [&] {
        std::vector<int> out;
        for (Node* c : parent->getChildren()) out.push_back(c->getTag());
        return out;
    };
    EXPECT_EQ(tags(), (std::vector<int>{0, 3, 6, 9, 1, 4, 7, 2, 5, 8}));
    parent->removeChild(kids[3]);
    kids[4]->removeFromParent();
    for (Node* c : parent->getChildren())
        if (c->getTag() == 6 || c->getTag() == 8) c->removeFromParent();
    parent->removeChild(kids[4]);  // no longer a child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 6u);
    EXPECT_EQ(tags(), (std::vector<int>{0, 9, 1, 7, 2, 5}));
    EXPECT_EQ(parent->getChildByTag(7), kids[7]);
    EXPECT_EQ(parent->getChildByTag(6), nullptr);
    parent->reorderChild(kids[0], 2);
    parent->addChild(kids[3], 1);
    EXPECT_EQ(tags(), (std::vector<int>{9, 1, 7, 3, 2, 5, 0}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(tags().empty());
    for (Node* kid : kids) EXPECT_EQ(kid->getParent(), nullptr);
}

// A node cannot take one of its ancestors as a child: the loop it would close makes every
// parent walk endless. The log line names both nodes.
TEST(NodeChildren, AddingAnAncestorAsAChildIsRefusedWithBothNames) {
    engine::testing::Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    a->addChild(b);
    b->addChild(c);
    b->addChild(a);  // the parent
    c->addChild(a);  // the grandparent
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_TRUE(h.logContains("refused to add \"a\" under \"b\""));
    EXPECT_TRUE(h.logContains("refused to add \"a\" under \"c\""));
    a->setPosition(10, 20);
    const Vec2 world = c->convertToWorldSpace(Vec2(1, 1));  // ends, through a and b
    EXPECT_FLOAT_EQ(world.x, 11);
    EXPECT_FLOAT_EQ(world.y, 21);
}

} // namespace
