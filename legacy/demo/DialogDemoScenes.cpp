/*
 * Builds a small scene for each dialog or screen, so that it can be tried by itself. A scene
 * function hands a lambda to withOwner, which creates a scene holding a DemoOwner and runs the
 * lambda on the first frame; the lambda then opens the screen over the owner. The owner serves as
 * the delegate where a screen takes one and logs what it is told. Its label shows the current
 * coins and level, so the effect of a tap can be seen.
 */
#include "legacy/demo/DialogDemoScenes.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "legacy/boxgame/MiniGameBoxScene.h"
#include "legacy/chooser/RMMenu.h"
#include "legacy/chooser/RMScrollView.h"
#include "legacy/coins/UI_EnergyNotEnoughDialog.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "legacy/coins/UI_PurchaseCoinsLayer.h"
#include "legacy/coins/UI_PurchasePotionDialog.h"
#include "legacy/coins/UI_PurchaseTabletDialog.h"
#include "legacy/coins/UI_UnlockToolDialog.h"
#include "legacy/levelup/UI_LevelUpDialog.h"
#include "legacy/levelup/UI_SimpleLevelUpDialog.h"
#include "legacy/pause/UI_PauseMenuLayer.h"
#include "legacy/welcome/UI_WelcomePeopleTalk.h"
#include "minigames/framework/MiniGamePropInfo.h"
#include "minigames/framework/MiniGameSharedService.h"
#include "services/GameDataService.h"

using namespace engine;

namespace dialogdemo {

namespace {

// The demo owner: a light backdrop under the screen it opens, answering every delegate with a
// log line. It lives as long as its scene, so the screens' plain pointers to it stay good.
class DemoOwner : public Layer,
                  public UI_PurchaseCoinsDelegate,
                  public UI_PurchasePotionDelegate,
                  public UI_PurchaseTabletDelegate,
                  public UI_ToolPurchaseDelegate,
                  public KVSimpleLevelUpDialogDelegate,
                  public KVLevelUpDialogDelegate,
                  public UI_PauseMenuDelegate,
                  public UI_WelcomePeopleTalkDelegate,
                  public RMScrollViewDelegate {
public:
    static DemoOwner* create() { return createWithInit<DemoOwner>(); }
    bool init() override {
        if (!Layer::init()) return false;
        const Size win = Director::getInstance()->getWinSize();
        // The z order of -1 keeps the backdrop behind the label, which is added at the default
        // order.
        if (LayerColor* backdrop = LayerColor::create(Color4B(190, 220, 235, 255), win.width, win.height))
            addChild(backdrop, -1);
        // What the dialogs read and pay from, so a screenshot shows what a tap changed.
        store_ = Label::createWithSystemFont("", "", 28);
        // The refresh is scheduled only when the label exists, because showStore uses store_
        // without checking it.
        if (store_) {
            // Anchored at its top left corner, the text grows right and down from a point 20 in
            // from the window's corner, however long the numbers get.
            store_->setAnchorPoint(Vec2(0, 1));
            store_->setPosition(20, win.height - 20);
            store_->setTextColor(Color4B(30, 60, 90, 255));
            addChild(store_);
            // Fills the label at once, so it is not empty until the first scheduled refresh.
            showStore(0);
            schedule([this](float dt) { showStore(dt); }, "store");
        }
        return true;
    }
    void showStore(float) {
        GameDataService* data = GameDataService::getGameInstance();
        const std::string text = "demo owner: " + std::to_string(data->getCurrentCoins()) + " coins, level " +
                                 std::to_string(data->getCurrentLevel());
        // The scheduled call repeats, so an unchanged text is left alone and the label is not laid
        // out again for nothing.
        if (text != store_->getString()) store_->setString(text);
    }

    void didChangeCoins() override { log("demo owner: the coins may have changed"); }
    void didClosePurchaseCoins() override { log("demo owner: the coins screen closed"); }
    void didPurchasePotion(bool kind) override { log("demo owner: potion bought (kind %d)", kind ? 1 : 0); }
    void didPurchaseTablet() override { log("demo owner: tablet bought"); }
    void didPurchaseTool(Node*) override { log("demo owner: tool bought"); }
    void didCloseSimpleLevelUpDialog() override { log("demo owner: the level banner closed"); }
    void didCloseLevelUpDialog() override { log("demo owner: the level-up overlay closed"); }
    void closeLevelTipAlert() override { log("demo owner: the welcome talk closed"); }

    // With three cells to a row, seven cells come to rows of 3, 3 and 1, which also tries out a
    // last row that is not full.
    int numberOfCellInScrollView(RMScrollView*) override { return 7; }
    int numberOfCellInARow(RMScrollView*) override { return 3; }
    Size sizeOfCellInScrollView(RMScrollView*) override { return Size(200, 250); }
    MenuItem* itemInScrollViewAtIndex(RMScrollView*, int index) override {
        // The index is captured by value, because the tap comes long after this method has
        // returned.
        return RMMenuLockItemImage::createLockItem("chooser/cell.png", "chooser/cell.png", nullptr,
                                                   [index](Ref*) { log("demo owner: cell %d chosen", index); });
    }
    void didCloseScrollView() override { log("demo owner: the chooser was cancelled"); }

private:
    // Kept alive by the owner's child list; null when the label could not be made.
    Label* store_ = nullptr;
};

// A scene with a demo owner; `open` puts the screen on it (or over it) on the first frame.
template <typename Open>
Scene* withOwner(Open open) {
    Scene* scene = Scene::create();
    DemoOwner* owner = DemoOwner::create();
    // Callers get null when either object is missing, and nothing has been scheduled by then.
    if (!scene || !owner) return nullptr;
    scene->addChild(owner);
    // On the first frame, so screens that look for the running scene find this one.
    owner->scheduleOnce([owner, scene, open](float) { open(owner, scene); }, 0, "open");
    return scene;
}

void add(Scene* scene, Node* screen, int z = 10) {
    // A screen that could not be created is skipped, which leaves the owner alone on the scene.
    if (screen) scene->addChild(screen, z);
}

} // namespace

Scene* energyDialog() {
    return withOwner([](DemoOwner*, Scene* s) { add(s, UI_EnergyNotEnoughDialog::create()); });
}

Scene* shortageDialog() {
    // With the offer set, get goes on to the coins layer, so this scene reaches that screen as
    // well.
    return withOwner([](DemoOwner*, Scene* s) { add(s, UI_NotEnoughDialog::create(true), 110); });
}

Scene* coinsScreen() {
    // As the delegate, the owner logs two lines on back: first that the coins may have changed,
    // then that the screen closed.
    return withOwner([](DemoOwner* o, Scene* s) { add(s, UI_PurchaseCoinsLayer::create(o), 110); });
}

Scene* potionDialog() {
    return withOwner([](DemoOwner* o, Scene* s) {
        // A balance of 120 or more buys and logs kind 1; a smaller one shows the shortage path.
        UI_PurchasePotionDialog* d = UI_PurchasePotionDialog::create(120, true);
        add(s, d);
        // Set after create, since the set-up resets the delegate to null. Without this line an
        // affordable tap would close the dialog and charge nothing.
        if (d) d->setPurchasePotionDelegate(o);
    });
}

Scene* tabletDialog() {
    return withOwner([](DemoOwner* o, Scene* s) {
        // The store needs at least 150 coins for a purchase; with fewer, the tap leads to the
        // shortage dialog.
        UI_PurchaseTabletDialog* d = UI_PurchaseTabletDialog::create(150);
        add(s, d);
        if (d) d->setPurchaseTabletDelegate(o);
    });
}

Scene* toolDialog() {
    return withOwner([](DemoOwner* o, Scene* s) {
        // The owner doubles as the tool node: the dialog just hands that node back, so any node
        // that lives long enough will do. The button shows the price of 30 and the badge shows
        // level 7.
        UI_UnlockToolDialog* d = UI_UnlockToolDialog::create(o, 30, 7);
        add(s, d);
        if (d) d->setToolPurchaseDelegate(o);
    });
}

Scene* levelUpBanner() {
    return withOwner([](DemoOwner* o, Scene* s) {
        UI_SimpleLevelUpDialog* d = UI_SimpleLevelUpDialog::create();
        add(s, d);
        if (d) d->setLevelUpDialogDelegate(o);
    });
}

Scene* levelUpOverlay() {
    return withOwner([](DemoOwner* o, Scene* s) {
        UI_LevelUpDialog* d = UI_LevelUpDialog::create();
        // The overlay is used directly all through the rest of the lambda, so one check here
        // covers it.
        if (!d) return;
        add(s, d);
        d->setLevelUpDialogDelegate(o);
        // The overlay shows only its backdrop: the owner shows what is new, in a row across the
        // middle, and closes it.
        const std::vector<std::string> items = d->getLockToolsVt();
        const Size win = Director::getInstance()->getWinSize();
        for (size_t i = 0; i < items.size(); ++i) {
            // Logged before the picture is loaded, so an item whose picture is missing still
            // leaves a trace.
            log("demo owner: newly unlocked %s", items[i].c_str());
            if (Sprite* picture = Sprite::create(items[i])) {
                // Spreads the pictures with equal gaps, edges included: three items on a window
                // 640 wide land at 160, 320 and 480. With no items the loop does not run.
                picture->setPosition(win.width * (i + 1) / (items.size() + 1), win.height / 2);
                d->addChild(picture, 1);
            }
        }
        // The callback holds the overlay as a plain pointer. The button ends up inside the overlay
        // through its menu, so it is not there to be tapped once the overlay is gone.
        if (MenuItemImage* close = MenuItemImage::create("ui_gban_1.png", "ui_gban_2.png",
                                                         [d](Ref* sender) { d->removeAlert(sender); })) {
            close->setPosition(560, 880);
            if (Menu* menu = Menu::createWithItem(close)) {
                // Moves the menu's origin to the overlay's corner, so the button's 560, 880 counts
                // from there.
                menu->setPosition(0, 0);
                d->addChild(menu, 1);
            }
        }
    });
}

Scene* pauseMenu() {
    return withOwner([](DemoOwner* o, Scene* s) { add(s, UI_PauseMenuLayer::create(o)); });
}

Scene* welcomeTalk() {
    return withOwner([](DemoOwner* o, Scene* s) {
        UI_WelcomePeopleTalk* d = UI_WelcomePeopleTalk::create(1, true, false);
        add(s, d);
        if (d) d->setWelcomePlepleTalkDelegate(o);
    });
}

Scene* gridChooser() {
    // Only the owner is passed: through its RMScrollViewDelegate methods it supplies the cell
    // count, the row length, the cell size and the items.
    return withOwner([](DemoOwner* o, Scene*) { RMScrollView::showPopupScrollViewWithDelegate(o); });
}

Scene* boxGame() {
    return withOwner([](DemoOwner*, Scene*) {
        // Registered before the box scene is created, so the prop is already in the shared service
        // while that scene is being built.
        MiniGameSharedService::getGameInstance()->setPropInfoNode(
            MiniGamePropInfo::create("prop_hairpin.png", "DEMO_PROP_HAIRPIN"));
        // Pushed over the owner, so Done comes back to it.
        if (Scene* box = MiniGameBoxScene::scene(3)) Director::getInstance()->pushScene(box);
    });
}

} // namespace dialogdemo
