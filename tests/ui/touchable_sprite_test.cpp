// The draggable sprite: its touch area, the order of its reports, who gets the touch, and the
// listener it keeps across leaving and re-entering the running scene.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GLView.h"
#include "engine/core/Touch.h"
#include "tests/ui/UiTestKit.h"
#include "ui/KVTouchableSprite.h"

using engine::Application;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Records each report with what the sprite showed at that moment.
class Recorder : public KVTouchableSpriteDelegate {
public:
    struct Report {
        std::string what;
        Vec2 position;   // the sprite's, when reported
        Vec2 lastTouch;  // the sprite's last touch point, when reported
        bool hasTouch;
    };
    void didStartMovingSprite(KVTouchableSprite* s) override { add("start", s, nullptr); }
    void didMoveSprite(KVTouchableSprite* s) override { add("move", s, nullptr); }
    void didEndMovingSprite(KVTouchableSprite* s) override { add("end", s, nullptr); }
    void didStartMovingSpriteWithTouch(KVTouchableSprite* s, engine::Touch* t) override { add("startTouch", s, t); }
    void didMoveSpriteWithTouch(KVTouchableSprite* s, engine::Touch* t) override { add("moveTouch", s, t); }
    void didEndMovingSpriteWithTouch(KVTouchableSprite* s, engine::Touch* t) override { add("endTouch", s, t); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& r : reports) out.push_back(r.what);
        return out;
    }
    std::vector<Report> reports;

private:
    void add(const char* what, KVTouchableSprite* s, engine::Touch* t) {
        reports.push_back({what, s->getPosition(), s->getLastTouchPoint(), t != nullptr});
    }
};

// A delegate that only implements what it must: the touch variants keep their defaults.
class PlainDelegate : public KVTouchableSpriteDelegate {
public:
    void didStartMovingSprite(KVTouchableSprite*) override { ++starts; }
    void didMoveSprite(KVTouchableSprite*) override { ++moves; }
    void didEndMovingSprite(KVTouchableSprite*) override { ++ends; }
    int starts = 0, moves = 0, ends = 0;
};

class TouchableSpriteTest : public uitest::SceneTest {
protected:
    // A sprite with anchor (0, 0) at `at` on the scene's layer.
    KVTouchableSprite* place(const char* file, Vec2 at, engine::Node* parent = nullptr) {
        KVTouchableSprite* s = KVTouchableSprite::create(file);
        EXPECT_NE(s, nullptr);
        s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        s->setPosition(at);
        (parent ? parent : layer)->addChild(s, 1);
        return s;
    }
};

TEST_F(TouchableSpriteTest, CreateFromAMissingPictureGivesNull) {
    EXPECT_EQ(KVTouchableSprite::create("ui_test/no such picture.png"), nullptr);
}

TEST_F(TouchableSpriteTest, TouchAreaByPictureAndPlatform) {
    struct Case {
        const char* file;
        Application::Platform platform;
        float frameWidth;
        std::optional<Rect> custom;
        float minSide;  // 0: the custom rectangle is expected as it is
    };
    const Case cases[] = {
        {"ui_test/small.png", Application::Platform::OS_ANDROID, 640, {}, 50},
        {"ui_test/wide.png", Application::Platform::OS_ANDROID, 640, {}, 50},
        {"ui_test/tall.png", Application::Platform::OS_ANDROID, 640, {}, 50},
        {"ui_test/small.png", Application::Platform::OS_ANDROID, 1536, {}, 50},
        {"ui_test/small.png", Application::Platform::OS_IPAD, 640, {}, 100},
        {"ui_test/tall.png", Application::Platform::OS_IPAD, 640, {}, 100},
        {"ui_test/small.png", Application::Platform::OS_IPHONE, 640, {}, 100},
        {"ui_test/small.png", Application::Platform::OS_IPHONE, 320, {}, 50},
        {"ui_test/small.png", Application::Platform::OS_ANDROID, 640, Rect(2, 3, 4, 5), 0},
        {"ui_test/wide.png", Application::Platform::OS_IPAD, 640, Rect(-20, -20, 200, 90), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " min " + std::to_string(c.minSide));
        Application::setTargetPlatformForTesting(c.platform);
        h.director()->getOpenGLView()->setFrameSize(c.frameWidth, c.frameWidth * 1.5f);
        KVTouchableSprite* s = KVTouchableSprite::create(c.file);
        ASSERT_NE(s, nullptr);
        const Size size = uitest::manifestSize(c.file);
        ASSERT_EQ(s->getContentSize(), size);
        Rect expected;
        if (c.custom) {
            s->setRect(*c.custom);
            expected = *c.custom;
        } else {
            const float w = std::max(size.width, c.minSide);
            const float hgt = std::max(size.height, c.minSide);
            expected = Rect(-(w - size.width) / 2, -(hgt - size.height) / 2, w, hgt);
        }
        EXPECT_EQ(s->getRect(), expected);
    }
}

TEST_F(TouchableSpriteTest, AndroidAreasOfTheThreeShapes) {
    // The small picture grows on both axes, the wide one only in height, the tall one not at all.
    const std::pair<const char*, Rect> cases[] = {
        {"ui_test/small.png", Rect(-10, -15, 50, 50)},
        {"ui_test/wide.png", Rect(0, -5, 120, 50)},
        {"ui_test/tall.png", Rect(0, 0, 60, 80)},
    };
    for (const auto& [file, rect] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(KVTouchableSprite::create(file)->getRect(), rect);
    }
}

TEST_F(TouchableSpriteTest, DragReportsInOrderAndKeepsTheFingerOffset) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});  // 60 x 80
    Recorder rec;
    s->setDelegate(&rec);

    h.touchDown({110, 120});
    ASSERT_TRUE(s->isDragging());
    h.touchMove({130, 150});
    h.touchMove({140, 140});
    h.touchUp({140, 140});

    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "move", "moveTouch", "move", "moveTouch",
                                                     "end", "endTouch"}));
    // The start reports come before the touch point is stored.
    EXPECT_EQ(rec.reports[0].lastTouch, Vec2::ZERO);
    EXPECT_EQ(rec.reports[1].lastTouch, Vec2::ZERO);
    // The move reports come after the sprite moved by the finger's travel.
    EXPECT_EQ(rec.reports[2].position, Vec2(120, 130));
    EXPECT_EQ(rec.reports[2].lastTouch, Vec2(130, 150));
    EXPECT_EQ(rec.reports[4].position, Vec2(130, 120));
    EXPECT_TRUE(rec.reports[5].hasTouch);
    EXPECT_EQ(s->getPosition(), Vec2(130, 120));
    EXPECT_FALSE(s->isDragging());
}

TEST_F(TouchableSpriteTest, CancelEndsTheDragLikeAnEnd) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    h.touchDown({110, 120});
    h.touchCancel({110, 120});
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "end", "endTouch"}));
    EXPECT_FALSE(s->isDragging());
}

TEST_F(TouchableSpriteTest, TheTouchVariantsAreOptional) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    PlainDelegate d;
    s->setDelegate(&d);
    h.drag({110, 120}, {150, 160}, 2);
    EXPECT_EQ(d.starts, 1);
    EXPECT_EQ(d.moves, 2);
    EXPECT_EQ(d.ends, 1);
}

TEST_F(TouchableSpriteTest, WithoutADelegateTheSpriteStillFollows) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    h.drag({110, 120}, {210, 70}, 4);
    EXPECT_EQ(s->getPosition(), Vec2(200, 50));
}

TEST_F(TouchableSpriteTest, InsideIsSwallowedOutsideGoesBelow) {
    auto* below = uitest::TouchRecorder::create();
    layer->addChild(below, 0);
    KVTouchableSprite* s = place("ui_test/small.png", {100, 100});  // area (90, 85) to (140, 135)
    Recorder rec;
    s->setDelegate(&rec);

    h.tap({92, 87});  // inside the grown area, outside the picture
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(rec.names().size(), 4u);

    h.tap({150, 100});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(rec.names().size(), 4u);
}

TEST_F(TouchableSpriteTest, AHiddenSpriteOrAncestorRefusesTheTouch) {
    enum class Hide { Self, Parent, Grandparent };
    for (Hide hide : {Hide::Self, Hide::Parent, Hide::Grandparent}) {
        SCOPED_TRACE(static_cast<int>(hide));
        auto* below = uitest::TouchRecorder::create();
        layer->addChild(below, 0);
        auto* outer = engine::Node::create();
        auto* inner = engine::Node::create();
        layer->addChild(outer, 1);
        outer->addChild(inner);
        KVTouchableSprite* s = place("ui_test/tall.png", {300, 300}, inner);
        Recorder rec;
        s->setDelegate(&rec);
        (hide == Hide::Self ? static_cast<engine::Node*>(s) : hide == Hide::Parent ? inner : outer)->setVisible(false);

        h.tap({320, 320});
        EXPECT_TRUE(rec.reports.empty());
        EXPECT_EQ(below->began, 1);
        layer->removeAllChildren();
    }
}

TEST_F(TouchableSpriteTest, ADisabledSpriteIgnoresTouches) {
    auto* below = uitest::TouchRecorder::create();
    layer->addChild(below, 0);
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    s->setTouchEnabled(false);
    h.drag({110, 120}, {200, 200}, 2);
    EXPECT_TRUE(rec.reports.empty());
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_EQ(below->began, 1);
}

TEST_F(TouchableSpriteTest, DisablingMidDragEndsItSilentlyForTheRestOfThatTouch) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    h.touchDown({110, 120});
    h.touchMove({120, 130});
    ASSERT_EQ(s->getPosition(), Vec2(110, 110));

    s->setTouchEnabled(false);
    EXPECT_FALSE(s->isDragging());
    h.touchMove({150, 150});
    s->setTouchEnabled(true);
    h.touchMove({170, 170});
    h.touchUp({170, 170});

    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "move", "moveTouch"}));
    EXPECT_EQ(s->getPosition(), Vec2(110, 110));

    // The next touch drags again.
    h.drag({120, 130}, {130, 130}, 1);
    EXPECT_EQ(s->getPosition(), Vec2(120, 110));
}

TEST_F(TouchableSpriteTest, ASecondFingerDuringADragIsNotClaimedAndChangesNothing) {
    auto* below = uitest::TouchRecorder::create();
    layer->addChild(below, 0);
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    h.touchDown({110, 120}, 0);
    h.touchDown({120, 130}, 1);  // on the sprite, while the first finger drags it
    h.touchMove({160, 170}, 1);
    h.touchUp({160, 170}, 1);
    EXPECT_EQ(below->began, 1) << "the second finger went to what lies below";
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch"}));
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(s->isDragging());

    h.touchMove({130, 130}, 0);
    h.touchUp({130, 130}, 0);
    EXPECT_EQ(s->getPosition(), Vec2(120, 110));
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "move", "moveTouch", "end", "endTouch"}));
}

TEST_F(TouchableSpriteTest, ADragCutOffByLeavingTheSceneLeavesTheSpriteFreeForTheNextTouch) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    h.touchDown({110, 120}, 0);
    h.pushScene(engine::Scene::create());
    h.step();
    h.popScene();
    h.step();
    EXPECT_FALSE(s->isDragging());
    h.touchDown({110, 120}, 1);
    EXPECT_TRUE(s->isDragging());
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "start", "startTouch"}));
}

TEST_F(TouchableSpriteTest, ReenteringKeepsOneListener) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    Recorder rec;
    s->setDelegate(&rec);
    auto* dispatcher = h.director()->getEventDispatcher();
    const size_t listeners = dispatcher->listenerCount();

    // Covered by another scene and uncovered again, three times.
    for (int i = 0; i < 3; ++i) {
        h.pushScene(engine::Scene::create());
        h.step();
        EXPECT_FALSE(s->isRunning());
        h.popScene();
        h.step();
    }
    EXPECT_EQ(dispatcher->listenerCount(), listeners);

    // Moved to another parent without cleanup, and after a removal with cleanup.
    s->retain();
    s->removeFromParentAndCleanup(false);
    auto* other = engine::Layer::create();
    scene->addChild(other, 2);
    other->addChild(s);
    EXPECT_EQ(dispatcher->listenerCount(), listeners);
    s->removeFromParentAndCleanup(true);
    other->addChild(s);
    s->release();
    EXPECT_EQ(dispatcher->listenerCount(), listeners);

    h.drag({110, 120}, {120, 120}, 1);
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"start", "startTouch", "move", "moveTouch", "end", "endTouch"}));
    EXPECT_EQ(s->getPosition(), Vec2(110, 100));
}

TEST_F(TouchableSpriteTest, InitSpriteRestoresEverythingButTheDelegate) {
    KVTouchableSprite* s = place("ui_test/tall.png", {100, 100});
    PlainDelegate d;
    s->setDelegate(&d);
    s->setRect(Rect(1, 2, 3, 4));
    s->setTouchEnabled(false);
    s->setNeedUsedToolLevel(3);
    s->setMoveDelelgateOnExit(false);
    s->setTouchableSpritePriority(7);
    s->initSprite();
    EXPECT_EQ(s->getDelegate(), &d);
    EXPECT_TRUE(s->isTouchEnabled());
    EXPECT_EQ(s->getRect(), Rect(0, 0, 60, 80));
    EXPECT_EQ(s->getNeedUsedToolLevel(), -1);
    EXPECT_TRUE(s->getMoveDelelgateOnExit());
    EXPECT_EQ(s->getTouchableSpritePriority(), 1);
}

} // namespace
