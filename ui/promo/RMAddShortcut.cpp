/*
 * Counts requests for the shortcut offer in the persistent store and turns a due one into a dialog
 * in a scheduled step. showDialog only decides and schedules; _showDialog builds the layer, wraps
 * it in a plain host node and hangs that under the overlay root. m_host doubles as the sign that a
 * dialog is up: it is set there and emptied by onRemoveDialog, which the dialog reaches through
 * its delegate pointer.
 */
#include "ui/promo/RMAddShortcut.h"

#include <limits>

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "ui/promo/RMAddShortcutLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

using namespace engine;

RMAddShortcut* RMAddShortcut::getInstance() {
    static RMAddShortcut* instance = new RMAddShortcut();
    return instance;
}

void RMAddShortcut::showDialog(bool manual) {
    if (m_host || hasShortcut()) return;
    UserDefault* store = UserDefault::getInstance();
    // The count is stored before the test, so with automatic requests alone counts 1 to 4 stay
    // silent and 5 opens the dialog. A manual request that makes it 4 opens the dialog too.
    const int count = store->getIntegerForKey(kResumeCountKey, 0) + 1;
    store->setIntegerForKey(kResumeCountKey, count);
    store->flush();
    if (count % 5 != 0 && !manual) return;
    if (!manual) PXAD::logFlurryEvent("AutoDisplay8822wInterstitial");
    // A second request in the same frame finds this one pending and adds none.
    Director::getInstance()->getScheduler()->schedule([this](float dt) { _showDialog(dt); }, this, 0, 0, 0, false,
                                                      "_showDialog");
}

void RMAddShortcut::_showDialog(float) {
    // A second build would overwrite m_host and lose the handle to the first dialog.
    if (m_host) return;
    Node* root = GameSharedService::getGameInstance()->getNotificationRootNode();
    if (!root) {
        log("RMAddShortcut: no overlay root to show the dialog under");
        return;
    }
    RMAddShortcutLayer* dialog = RMAddShortcutLayer::create();
    if (!dialog) return;
    m_host = Node::create();
    m_dialog = dialog;
    m_dialog->setDelegate(this);
    m_host->addChild(m_dialog);
    // Has to follow addChild, because visitNode reaches only the children attached at that moment.
    visitNode(m_host);
    // The overlay root is never entered, so the host starts its actions and touches by hand.
    m_host->onEnter();
    root->addChild(m_host, 0);
}

bool RMAddShortcut::hasShortcut() const { return UserDefault::getInstance()->getBoolForKey(kHasShortcutKey, false); }

void RMAddShortcut::turnoffShortcut() { UserDefault::getInstance()->setBoolForKey(kHasShortcutKey, true); }

void RMAddShortcut::onRemoveDialog() {
    if (!m_host) return;
    // Emptying m_host first makes a nested call return at the guard, while the local reference
    // keeps the host alive until it has left the tree.
    RefPtr<Node> host = std::move(m_host);
    m_dialog = nullptr;
    host->removeAllChildren();
    host->onExit();
    host->removeFromParent();
}

void RMAddShortcut::visitNode(Node* node) {
    node->setGlobalZOrder(std::numeric_limits<float>::max());
    for (Node* child : node->getChildren()) visitNode(child);
}

void RMAddShortcut::resetForTesting() {
    m_host.reset();
    m_dialog = nullptr;
}
