// The modal layer: what it swallows, when it closes itself, what passes when it is hidden, and
// the callbacks around entering and leaving the scene.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/ui/UiTestKit.h"
#include "ui/RMPopLayer.h"

using engine::Rect;
using engine::Vec2;

namespace {

class PopLayerTest : public uitest::SceneTest {
protected:
    PopLayerTest() {
        below = uitest::TouchRecorder::create();
        layer->addChild(below, 0);
        pop = RMUI::RMPopLayer::create();
        layer->addChild(pop, 1);
    }
    uitest::TouchRecorder* below = nullptr;
    RMUI::RMPopLayer* pop = nullptr;
};

TEST_F(PopLayerTest, StartsTransparentFullWindowAndSelfDismissing) {
    EXPECT_EQ(pop->getContentSize(), engine::Size(640, 960));
    EXPECT_EQ(pop->getOpacity(), 0);
    EXPECT_TRUE(pop->getIsSelfDismiss());
    EXPECT_EQ(pop->getTouchFrame(), Rect(0, 960, 640, 960));
    EXPECT_EQ(pop->getUnTouchFrame(), Rect(-640, -960, 0, 0));
    EXPECT_EQ(pop->getBackgroundSprite(), nullptr);
    EXPECT_EQ(pop->getTarget(), nullptr);
}

TEST_F(PopLayerTest, SelfDismissClosesOnTheFirstTouchAndSwallowsIt) {
    h.tap({320, 480});
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // only the recorder is left
    h.tap({320, 480});
    EXPECT_EQ(below->began, 1);
}

TEST_F(PopLayerTest, WithoutSelfDismissEveryTouchIsSwallowedAndTheLayerStays) {
    pop->setIsSelfDismiss(false);
    for (Vec2 p : {Vec2(0, 0), Vec2(320, 480), Vec2(639, 959)}) h.tap(p);
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(pop->getParent(), layer);
}

TEST_F(PopLayerTest, AButtonOnTheLayerItselfStillWorks) {
    pop->setIsSelfDismiss(false);
    auto* button = uitest::TouchRecorder::create();
    button->area = Rect(100, 100, 50, 50);
    pop->addChild(button);
    h.tap({120, 120});
    h.tap({300, 300});
    EXPECT_EQ(button->began, 1);
    EXPECT_EQ(below->began, 0);
}

TEST_F(PopLayerTest, HiddenLayerOrAncestorLetsTouchesThrough) {
    pop->setIsSelfDismiss(false);
    // Hiding the layer, or the layer that holds it.
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "parent hidden" : "layer hidden");
        below->began = 0;
        auto* holder = engine::Layer::create();
        layer->addChild(holder, 2);
        pop->retain();
        pop->removeFromParentAndCleanup(false);
        holder->addChild(pop);
        pop->release();
        (hideParent ? static_cast<engine::Node*>(holder) : pop)->setVisible(false);
        h.tap({320, 480});
        EXPECT_EQ(below->began, 1);
        (hideParent ? static_cast<engine::Node*>(holder) : pop)->setVisible(true);
        h.tap({320, 480});
        EXPECT_EQ(below->began, 1);
    }
}

TEST_F(PopLayerTest, EachTouchBeginWritesOneLogLine) {
    pop->setIsSelfDismiss(false);
    h.clearLog();
    h.tap({10, 10});
    pop->setVisible(false);
    h.tap({10, 10});
    EXPECT_EQ(h.logCount("testScene:: onTouchBegan event"), 2u);
    EXPECT_EQ(h.logCount("testScene:: onTouchEnded event"), 1u);
}

TEST_F(PopLayerTest, ClosingTakesTheBackgroundSpriteAlong) {
    auto* elsewhere = engine::Node::create();
    layer->addChild(elsewhere, 3);
    engine::Sprite* background = engine::Sprite::create("ui_test/tall.png");
    elsewhere->addChild(background);
    pop->setBackgroundSprite(background);
    background->retain();
    h.step();  // from now on the parent holds the layer's only reference
    pop->removeFromParent();
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(background->getParent(), nullptr);
    EXPECT_EQ(elsewhere->getChildrenCount(), 0u);
    background->release();
}

TEST_F(PopLayerTest, CloseViewClosesTheLayer) {
    pop->retain();
    pop->closeView(nullptr);
    EXPECT_EQ(pop->getParent(), nullptr);
    pop->release();
}

// Counts the enter and exit callbacks it receives.
class Watcher : public engine::Ref {
public:
    void entered(engine::Node* n) {
        calls.push_back("enter");
        last = n;
    }
    void left(engine::Node* n) {
        calls.push_back("exit");
        last = n;
    }
    std::vector<std::string> calls;
    engine::Node* last = nullptr;
};

TEST_F(PopLayerTest, EnterAndExitCallbacksNeedATargetAndASelector) {
    struct Case {
        bool target, enter, exit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, true, {"enter", "exit"}},
        {true, true, false, {"enter"}},
        {true, false, true, {"exit"}},
        {false, true, true, {}},
        {true, false, false, {}},
    };
    for (const Case& c : cases) {
        Watcher w;
        auto* p = RMUI::RMPopLayer::create();
        if (c.target) p->setTarget(&w);
        if (c.enter) p->setOnEnterSelector(static_cast<RMUI::SEL_CallFuncN>(&Watcher::entered));
        if (c.exit) p->setOnExitSelector(static_cast<RMUI::SEL_CallFuncN>(&Watcher::left));
        layer->addChild(p);
        p->removeFromParent();
        EXPECT_EQ(w.calls, c.expected);
        if (!c.expected.empty()) {
            EXPECT_EQ(w.last, p);
        }
    }
}

} // namespace
