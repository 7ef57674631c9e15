// The story scene base: the back key, the three buttons and their pulse, and the gift button
// that stands in for the mini-game hub until the hub exists.
#include <vector>

#include "engine/core/EventKeyboard.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/ui/WidgetTestKit.h"
#include "ui/RMBaseScene.h"
#include "ui/SceneHooks.h"
#include "engine/scene/Scene.h"

using engine::EventKeyboard;
using engine::Vec2;

namespace {

// A story screen that changes what the battery button does.
class StoryScreen : public RMBaseScene {
public:
    static StoryScreen* create() { return engine::createWithInit<StoryScreen>(); }
    void showBatteryAlert(engine::Ref*) override { ++batteryPresses; }
    int batteryPresses = 0;
};

class BaseSceneTest : public uitest::WidgetTest {
protected:
    BaseSceneTest() {
        screen = StoryScreen::create();
        scene->addChild(screen, 1);
        h.step();
    }
    StoryScreen* screen = nullptr;
};

TEST_F(BaseSceneTest, BackKeyAsksForTheExitDialogOnce) {
    EXPECT_TRUE(screen->isKeypadEnabled());
    h.pressBack();
    EXPECT_EQ(javaCalls("showExitConfirmDlg"), 1u);
    EXPECT_EQ(testkit::JavaCallLog::calls().size(), 1u);
    EXPECT_EQ(h.stackDepth(), 1u);
}

TEST_F(BaseSceneTest, OtherKeysDoNothing) {
    for (auto key : {EventKeyboard::KeyCode::KEY_MENU, EventKeyboard::KeyCode::KEY_ENTER,
                     EventKeyboard::KeyCode::KEY_SPACE, EventKeyboard::KeyCode::KEY_UP_ARROW}) {
        h.keyDown(key);
        h.keyUp(key);
    }
    h.keyUp(EventKeyboard::KeyCode::KEY_BACK);  // a release alone
    EXPECT_TRUE(testkit::JavaCallLog::calls().empty());
}

TEST_F(BaseSceneTest, PulsingButtonsPopFromTinyAndThrobEvery2_4Seconds) {
    auto* gift = screen->addMiniGameButton(screen);
    auto* battery = screen->addBatteryButton(screen);
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(battery, nullptr);
    // (frames after adding, scale). The first frame shows the start; then one step of the
    // sequence every 6 frames (0.1 s), a 2 s wait, and the next throb 2.4 s after the first.
    const std::vector<std::pair<int, float>> timeline = {
        {0, 0.1f}, {1, 0.1f}, {7, 1.2f}, {13, 1.0f}, {19, 0.8f}, {25, 1.0f}, {100, 1.0f}, {145, 1.0f}, {151, 1.2f},
        {163, 0.8f}, {169, 1.0f}};
    int at = 0;
    for (auto [frame, scale] : timeline) {
        h.step(frame - at);
        at = frame;
        SCOPED_TRACE(frame);
        EXPECT_NEAR(gift->getScale(), scale, 1e-4);
        EXPECT_NEAR(battery->getScale(), scale, 1e-4);
    }
}

TEST_F(BaseSceneTest, ButtonsSitAloneInAMenuAtTheParentsOrigin) {
    struct Case {
        engine::MenuItemImage* (*add)(RMBaseScene*, engine::Node*);
        const char* picture;
    };
    const Case cases[] = {
        {[](RMBaseScene* s, engine::Node* p) { return s->addPrivacyPolicyButton(p); }, "common/privacy.png"},
        {[](RMBaseScene* s, engine::Node* p) { return s->addMiniGameButton(p); }, "common/ui_gift.png"},
        {[](RMBaseScene* s, engine::Node* p) { return s->addBatteryButton(p); }, "ui_battery_icon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        auto* parent = engine::Node::create();
        layer->addChild(parent);
        engine::MenuItemImage* item = c.add(screen, parent);
        ASSERT_NE(item, nullptr);
        auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getParent(), parent);
        EXPECT_EQ(menu->getChildrenCount(), 1u);
        EXPECT_EQ(menu->getPosition(), Vec2::ZERO);
        EXPECT_EQ(menu->getAnchorPoint(), Vec2::ZERO);
        EXPECT_NE(h.findSpriteByFile(c.picture, item), nullptr);
    }
}

TEST_F(BaseSceneTest, ThePrivacyButtonDoesNotPulse) {
    auto* privacy = screen->addPrivacyPolicyButton(screen);
    h.step(30);
    EXPECT_EQ(privacy->getScale(), 1.0f);
    EXPECT_EQ(privacy->getNumberOfRunningActions(), 0u);
}

TEST_F(BaseSceneTest, AddingTheGiftButtonCutsOffTheEffects) {
    engine::AudioEngine::getInstance()->clearCalls();
    screen->addMiniGameButton(screen);
    EXPECT_EQ(callCount("stopAllEffects"), 1u);
    EXPECT_EQ(callCount("stopBackgroundMusic"), 0u);
}

TEST_F(BaseSceneTest, TheGiftButtonStopsTheEffectsAndStaysWhileTheHubIsMissing) {
    auto* gift = screen->addMiniGameButton(screen);
    gift->setPosition(200, 300);
    h.step(30);
    engine::AudioEngine::getInstance()->clearCalls();
    h.clearLog();
    h.tap({200, 300});
    EXPECT_EQ(callCount("stopAllEffects"), 1u);
    EXPECT_EQ(h.logCount("the mini-game hub is not available yet"), 1u);
    h.step();
    EXPECT_EQ(h.stackDepth(), 1u);
    EXPECT_EQ(h.runningScene(), scene);
}

TEST_F(BaseSceneTest, TheGiftButtonPushesWhatTheHubHookMakesOverTheStoryScene) {
    engine::Scene* hub = nullptr;
    SceneHooks::setMiniGameHubMaker([&hub] { return hub = engine::Scene::create(); });
    auto* gift = screen->addMiniGameButton(screen);
    gift->setPosition(200, 300);
    h.step(30);
    h.clearLog();
    h.tap({200, 300});
    h.step();
    SceneHooks::setMiniGameHubMaker(nullptr);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(h.stackDepth(), 2u);
    EXPECT_EQ(h.runningScene(), hub);
    EXPECT_EQ(h.logCount("the mini-game hub is not available yet"), 0u);
}

TEST_F(BaseSceneTest, PrivacyAndBatteryPressesRunTheVirtualOperation) {
    auto* privacy = screen->addPrivacyPolicyButton(screen);
    privacy->setPosition(100, 100);
    auto* battery = screen->addBatteryButton(screen);
    battery->setPosition(400, 100);
    h.step(30);
    h.tap({100, 100});
    h.tap({400, 100});
    EXPECT_EQ(javaCalls("showPrivacyPolicy"), 1u);
    EXPECT_EQ(screen->batteryPresses, 1);  // the override, not the Java dialog
    EXPECT_EQ(javaCalls("showQuillampAlert"), 0u);

    screen->RMBaseScene::showBatteryAlert(nullptr);
    EXPECT_EQ(javaCalls("showQuillampAlert"), 1u);
}

} // namespace
