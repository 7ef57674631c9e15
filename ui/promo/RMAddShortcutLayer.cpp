/*
 * Builds the shortcut offer's window and handles its two buttons. init adds a full-window dimming
 * layer, the pop layer and the panel, in that order; the buttons hang inside the panel and so grow
 * with it. OK does its own work first and then goes through the close callback, so both buttons
 * end at the delegate's onRemoveDialog. The delegate must be set after create, because init clears
 * it, and without one neither button takes the dialog down.
 */
#include "ui/promo/RMAddShortcutLayer.h"

#include "services/PXAD.h"
#include "services/PXSpread.h"
#include "ui/promo/RMAddShortcut.h"
#include "ui/promo/RMAddShortcutLayerDelegate.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionScale.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/RMPopLayer.h"

using namespace engine;

namespace {

// A one-item menu placed at `at` on `panel` (in the panel's own space).
Menu* addButton(Node* panel, const Vec2& at, const char* normal, const char* pressed, MenuItem::Callback callback) {
    // A null item is passed on as a null menu, which makes init fail as a whole.
    MenuItemImage* item = MenuItemImage::create(normal, pressed, std::move(callback));
    if (!item) return nullptr;
    Menu* menu = Menu::create(item, nullptr);
    menu->setPosition(at);
    panel->addChild(menu, 0);
    return menu;
}

} // namespace

RMAddShortcutLayer* RMAddShortcutLayer::create() { return createWithInit<RMAddShortcutLayer>(); }

Scene* RMAddShortcutLayer::scene() {
    Scene* scene = Scene::create();
    // A dialog that fails to build leaves an empty scene, not a null one. No delegate is set here,
    // so the caller has to supply one for the buttons to close anything.
    if (RMAddShortcutLayer* layer = create()) scene->addChild(layer);
    return scene;
}

bool RMAddShortcutLayer::init() {
    if (!Layer::init()) return false;
    m_delegate = nullptr;
    m_size = Director::getInstance()->getWinSize();

    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 255), m_size.width, m_size.height);
    dim->setPosition(Vec2::ZERO);
    // Starts fully transparent and fades to 150 of 255, about 59 percent black, in the same 0.2 s
    // the panel takes to grow.
    dim->setOpacity(0);
    addChild(dim, 0);
    dim->runAction(FadeTo::create(0.2f, 150));

    m_popLayer = RMUI::RMPopLayer::create();
    if (!m_popLayer) return false;
    m_popLayer->setIsSelfDismiss(false);
    addChild(m_popLayer, 0);

    Sprite* panel = Sprite::create("shortcut/ui_tkt.png");
    if (!panel) return false;
    panel->setPosition(m_size.width / 2, m_size.height / 2);
    addChild(panel, 0);
    panel->setScale(0);
    panel->runAction(ScaleTo::create(0.2f, 1.0f));

    const Size p = panel->getContentSize();
    // Buttons are placed by offsets from the panel's middle, in the panel's own space. With a
    // panel of 600 by 700 the centre is (300, 350), so the close button lands at (536, 618) and OK
    // at (300, 185).
    const Vec2 centre(p.width / 2, p.height / 2);
    m_closeMenu = addButton(panel, centre + Vec2(236, 268), "shortcut/ui_gb.png", "shortcut/ui_gb.png",
                            [this](Ref* sender) { menuCloseCallback(sender); });
    m_okMenu = addButton(panel, centre + Vec2(0, -165), "shortcut/ui_btn_1.png", "shortcut/ui_btn_2.png",
                         [this](Ref* sender) { menuDoneCallback(sender); });
    return m_closeMenu && m_okMenu;
}

void RMAddShortcutLayer::onEnter() { Layer::onEnter(); }

void RMAddShortcutLayer::menuCloseCallback(Ref*) {
    if (m_delegate) m_delegate->onRemoveDialog();
}

void RMAddShortcutLayer::menuDoneCallback(Ref*) {
    PXAD::logFlurryEvent("Click8822wOK");
    PXSpread::addToScreen();
    NotificationCenter::getInstance()->postNotification(kHideMenuNotification);
    UserDefault* store = UserDefault::getInstance();
    // This is the key hasShortcut reads, so from here on showDialog returns before it counts
    // anything.
    store->setBoolForKey(RMAddShortcut::kHasShortcutKey, true);
    store->flush();
    // Comes last because the delegate detaches this layer and can thereby release it; no member
    // should be used after this call.
    menuCloseCallback(nullptr);
}
