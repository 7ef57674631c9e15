// The home-screen shortcut offer: the counter and when the dialog opens, one dialog for two
// requests in a frame, the dialog's OK and close, and the shortcut button.
#include <limits>
#include <string>
#include <vector>

#include "ui/promo/RMAddShortcut.h"
#include "ui/promo/RMAddShortcutLayer.h"
#include "ui/promo/RMAddShortcutSprite.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "tests/ui/WidgetTestKit.h"
#include "ui/RMPopLayer.h"

using engine::UserDefault;
using engine::Vec2;

namespace {

class ShortcutOfferTest : public uitest::WidgetTest {
protected:
    RMAddShortcut* offer() { return RMAddShortcut::getInstance(); }
    int counter() { return UserDefault::getInstance()->getIntegerForKey(RMAddShortcut::kResumeCountKey, 0); }
    bool stored() { return UserDefault::getInstance()->getBoolForKey(RMAddShortcut::kHasShortcutKey, false); }
    // Asks, then lets the next frame build what was scheduled.
    void ask(bool manual) {
        offer()->showDialog(manual);
        h.step();
    }
    // Where the dialog's buttons are on screen, once its panel has grown.
    Vec2 centreOf(engine::Menu* menu) {
        auto* item = menu->getChildren().at(0);
        return engine::testing::Harness::worldCenter(item);
    }
    void openAndSettle() {
        ask(true);
        ASSERT_TRUE(offer()->isDialogShown());
        h.step(20);
    }
    void pressClose() { h.tap(centreOf(offer()->getDialog()->getCloseMenu())); }
    void pressOk() { h.tap(centreOf(offer()->getDialog()->getOkMenu())); }
};

TEST_F(ShortcutOfferTest, CounterAndDialogOverRequests) {
    struct Step {
        bool manual;
        int counter;  // after the request
        bool opens;
    };
    // From a fresh store: automatic requests open only on multiples of five, a manual one
    // always; each request counts, manual ones too.
    const Step steps[] = {
        {false, 1, false}, {false, 2, false}, {false, 3, false}, {false, 4, false}, {false, 5, true},
        {false, 6, false}, {true, 7, true},   {false, 8, false}, {false, 9, false}, {false, 10, true},
        {true, 11, true},
    };
    int autoShown = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.counter);
        ask(s.manual);
        EXPECT_EQ(counter(), s.counter);
        EXPECT_EQ(offer()->isDialogShown(), s.opens);
        if (s.opens) {
            if (!s.manual) ++autoShown;
            // While it is up nothing is counted.
            ask(false);
            ask(true);
            EXPECT_EQ(counter(), s.counter);
            offer()->onRemoveDialog();
        }
    }
    EXPECT_EQ(flurryEvents(), std::vector<std::string>(autoShown, "AutoDisplay8822wInterstitial"));
}

TEST_F(ShortcutOfferTest, StoredStatesDecideTheNextRequest) {
    struct Case {
        int stored;
        bool hasShortcut;
        bool manual;
        int counterAfter;
        bool opens;
    };
    const Case cases[] = {
        {0, false, false, 1, false},  // the first launch
        {4, false, false, 5, true},   {9, false, false, 10, true}, {7, false, false, 8, false},
        {7, false, true, 8, true},    {4, true, false, 4, false},  {7, true, true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored * 100 + c.hasShortcut * 10 + c.manual);
        UserDefault::getInstance()->setIntegerForKey(RMAddShortcut::kResumeCountKey, c.stored);
        UserDefault::getInstance()->setBoolForKey(RMAddShortcut::kHasShortcutKey, c.hasShortcut);
        ask(c.manual);
        EXPECT_EQ(counter(), c.counterAfter);
        EXPECT_EQ(offer()->isDialogShown(), c.opens);
        offer()->onRemoveDialog();
    }
}

TEST_F(ShortcutOfferTest, TwoRequestsInOneFrameOpenOneDialog) {
    offer()->showDialog(true);
    offer()->showDialog(true);
    EXPECT_EQ(counter(), 2);
    EXPECT_FALSE(offer()->isDialogShown());  // built at the next frame
    h.step(3);
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<RMAddShortcutLayer*>(n) != nullptr; }).size(), 1u);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
}

TEST_F(ShortcutOfferTest, TheDialogHangsRaisedUnderTheOverlayRootAndBlocksTheScene) {
    auto* below = uitest::TouchRecorder::create();
    layer->addChild(below);
    openAndSettle();
    engine::Node* host = offer()->getDialog()->getParent();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getParent(), overlay);
    EXPECT_TRUE(host->isRunning());
    for (engine::Node* n : h.findAll([](engine::Node*) { return true; }, host))
        EXPECT_EQ(n->getGlobalZOrder(), std::numeric_limits<float>::max());
    EXPECT_NE(h.findSpriteByFile("shortcut/ui_tkt.png"), nullptr);

    h.tap({20, 20});
    EXPECT_EQ(below->began, 0);
    // It survives a scene change.
    h.replaceScene(engine::Scene::create());
    h.step(2);
    EXPECT_TRUE(offer()->isDialogShown());
    EXPECT_EQ(host->getParent(), overlay);
}

TEST_F(ShortcutOfferTest, TheDialogDimsAndGrows) {
    openAndSettle();
    RMAddShortcutLayer* dialog = offer()->getDialog();
    engine::Sprite* panel = h.findSpriteByFile("shortcut/ui_tkt.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getPosition(), Vec2(320, 480));
    const engine::Size p = panel->getContentSize();
    EXPECT_EQ(dialog->getCloseMenu()->getPosition(), Vec2(p.width / 2 + 236, p.height / 2 + 268));
    EXPECT_EQ(dialog->getOkMenu()->getPosition(), Vec2(p.width / 2, p.height / 2 - 165));
    EXPECT_FALSE(dialog->getPopLayer()->getIsSelfDismiss());
    bool dimmed = false;
    for (engine::Node* child : dialog->getChildren())
        if (dynamic_cast<engine::LayerColor*>(child) && !dynamic_cast<RMUI::RMPopLayer*>(child))
            dimmed = child->getOpacity() == 150;
    EXPECT_TRUE(dimmed);
}

TEST_F(ShortcutOfferTest, CloseTakesTheDialogDownAndChangesNothingStored) {
    openAndSettle();
    const int before = counter();
    testkit::JavaCallLog::clearCalls();
    pressClose();
    EXPECT_FALSE(offer()->isDialogShown());
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    EXPECT_EQ(counter(), before);
    EXPECT_FALSE(stored());
    EXPECT_TRUE(testkit::JavaCallLog::calls().empty());
    EXPECT_TRUE(h.notifications().empty());
    // And the scene is touchable again.
    auto* below = uitest::TouchRecorder::create();
    layer->addChild(below);
    h.tap({20, 20});
    EXPECT_EQ(below->began, 1);
}

TEST_F(ShortcutOfferTest, OkMakesTheShortcutOnceAndEndsEveryOffer) {
    auto* button = RMAddShortcutSprite::create();
    layer->addChild(button);
    button->setPosition(100, 100);
    h.step(60);
    ASSERT_EQ(button->getButton()->getScale(), 1.0f);

    openAndSettle();
    testkit::JavaCallLog::clearCalls();
    h.clearNotifications();
    pressOk();

    EXPECT_EQ(javaCalls("addToScreen"), 1u);
    EXPECT_EQ(flurryEvents(), std::vector<std::string>{"Click8822wOK"});
    EXPECT_EQ(h.notifications(), std::vector<std::string>{RMAddShortcutLayer::kHideMenuNotification});
    EXPECT_TRUE(stored());
    EXPECT_TRUE(offer()->hasShortcut());
    EXPECT_FALSE(offer()->isDialogShown());

    h.step(30);
    EXPECT_EQ(button->getButton()->getScale(), 0.0f);
    h.step(200);
    EXPECT_EQ(button->getButton()->getScale(), 0.0f);  // its pulse was stopped

    const int before = counter();
    ask(true);
    ask(false);
    EXPECT_FALSE(offer()->isDialogShown());
    EXPECT_EQ(counter(), before);
    EXPECT_FALSE(RMAddShortcutSprite::create()->getButton()->isVisible());
}

TEST_F(ShortcutOfferTest, TheShortcutButtonOpensTheDialog) {
    auto* button = RMAddShortcutSprite::create();
    layer->addChild(button);
    button->setPosition(300, 200);
    EXPECT_EQ(button->getButton()->getScale(), 0.0f);
    h.step(60);
    engine::AudioEngine::getInstance()->clearCalls();
    h.tap({300, 200});
    EXPECT_EQ(effectCount("sub_button.mp3"), 1u);
    EXPECT_EQ(flurryEvents(), std::vector<std::string>{"Display8822wInterstitial"});
    h.step();
    EXPECT_TRUE(offer()->isDialogShown());
    EXPECT_EQ(counter(), 1);
}

TEST_F(ShortcutOfferTest, TheShortcutButtonsSizeIsItsButtons) {
    engine::Node* node = RMAddShortcutSprite::create();
    EXPECT_EQ(node->getContentSize(), uitest::manifestSize("shortcut/add_2_screen.png"));
}

TEST_F(ShortcutOfferTest, WithoutItsPictureNoShortcutButtonIsMadeAndNoneListens) {
    auto* center = engine::NotificationCenter::getInstance();
    const size_t before = center->observerCount();
    uitest::NoPictures none(h.writablePath());
    EXPECT_EQ(RMAddShortcutSprite::create(), nullptr);
    EXPECT_EQ(center->observerCount(), before);
}

TEST_F(ShortcutOfferTest, TheShortcutButtonStopsListeningWhenGone) {
    auto* center = engine::NotificationCenter::getInstance();
    const size_t before = center->observerCount();
    auto* button = new RMAddShortcutSprite();
    button->init();
    EXPECT_TRUE(center->hasObserver(button, RMAddShortcutLayer::kHideMenuNotification));
    button->release();
    EXPECT_EQ(center->observerCount(), before);
    center->postNotification(RMAddShortcutLayer::kHideMenuNotification);
}

TEST_F(ShortcutOfferTest, WithoutAnOverlayRootNothingIsShown) {
    GameSharedService::getGameInstance()->setNotificationRootNode(nullptr);
    ask(true);
    EXPECT_FALSE(offer()->isDialogShown());
    EXPECT_TRUE(h.logContains("no overlay root"));
    GameSharedService::getGameInstance()->setNotificationRootNode(overlay);
    ask(true);
    EXPECT_TRUE(offer()->isDialogShown());
}

} // namespace
