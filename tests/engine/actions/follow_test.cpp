// The follow action: holds the followed node at a window point, inside world boundaries, and
// lets a subclass replace or extend its step.
#include "ActionTestSupport.h"
#include "engine/actions/Follow.h"

using namespace engine;

namespace {

class FollowTest : public actions_test::ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        world_ = addNode();
        hero_ = Node::create();
        world_->addChild(hero_);
    }
    Node* world_ = nullptr;
    Node* hero_ = nullptr;
};

TEST_F(FollowTest, KeepsTheFollowedNodeAtTheWindowCentre) {
    world_->runAction(Follow::create(hero_));
    hero_->setPosition(100, 200);
    frame();
    EXPECT_EQ(world_->getPosition(), Vec2(220, 280));  // 640 x 960 window
    hero_->setPosition(-50, 5000);
    frame();
    EXPECT_EQ(world_->getPosition(), Vec2(370, -4520));
}

struct BoundaryCase {
    Rect world;
    Vec2 hero;
    Vec2 expected;
};

TEST_F(FollowTest, StaysInsideTheWorldRectangle) {
    const BoundaryCase cases[] = {
        // A world three windows wide: x in [-1280, 0], y fixed at 0.
        {{0, 0, 1920, 960}, {100, 300}, {0, 0}},
        {{0, 0, 1920, 960}, {1000, 300}, {-680, 0}},
        {{0, 0, 1920, 960}, {1800, 900}, {-1280, 0}},
        // A world that starts away from the origin: x in [-460, -100], y in [-1090, -50].
        {{100, 50, 1000, 2000}, {0, 0}, {-100, -50}},
        {{100, 50, 1000, 2000}, {700, 1000}, {-380, -520}},
        {{100, 50, 1000, 2000}, {5000, 5000}, {-460, -1090}},
        // A world smaller than the window rests centred on one position.
        {{0, 0, 320, 480}, {0, 0}, {160, 240}},
        {{0, 0, 320, 480}, {-999, 999}, {160, 240}},
        // One window wide and a hundred high: only vertical motion.
        {{0, 0, 640, 96000}, {320, 10000}, {0, -9520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hero.x << "," << c.hero.y);
        world_->stopAllActions();
        world_->runAction(Follow::create(hero_, c.world));
        hero_->setPosition(c.hero);
        frame();
        EXPECT_EQ(world_->getPosition(), c.expected);
    }
}

// A camera that holds its node a quarter of the way across, never moves vertically, and
// drags a background along at a quarter of the speed.
class SideCamera : public Follow {
public:
    static SideCamera* create(Node* followed, const Rect& world, Node* background) {
        auto* camera = new SideCamera();
        camera->initWithTarget(followed, world);
        Size window = Director::getInstance()->getWinSize();
        camera->setOffset(Vec2(window.width * 0.25f, window.height * 0.5f));
        camera->background_ = background;
        camera->autorelease();
        return camera;
    }
    void step(float dt) override {
        Follow::step(dt);
        target_->setPositionY(0);
        background_->setPosition(target_->getPositionX() * 0.25f, 0);
        ++steps_;
    }
    int steps_ = 0;

private:
    Node* background_ = nullptr;
};

TEST_F(FollowTest, SubclassExtendsTheStep) {
    Node* background = addNode();
    auto* camera = SideCamera::create(hero_, Rect(0, 0, 12800000, 960), background);
    EXPECT_TRUE(camera->isBoundarySet());
    world_->runAction(camera);
    hero_->setPosition(256, 480);
    camera->Follow::step(0);  // the plain step once, so the world starts in place
    EXPECT_EQ(world_->getPosition(), Vec2(-96, 0));

    hero_->setPosition(1000, 700);
    frame();
    EXPECT_EQ(world_->getPosition(), Vec2(-840, 0));
    EXPECT_EQ(background->getPosition(), Vec2(-210, 0));
    EXPECT_EQ(camera->steps_, 1);
}

TEST_F(FollowTest, EndsWhenTheFollowedNodeLeavesTheScene) {
    world_->runAction(Follow::create(hero_));
    frame();
    EXPECT_EQ(world_->getNumberOfRunningActions(), 1u);
    hero_->retain();
    hero_->removeFromParent();
    frame();
    EXPECT_EQ(world_->getNumberOfRunningActions(), 0u);
    hero_->release();
    EXPECT_EQ(Follow::create(nullptr), nullptr);
}

} // namespace
