/*
 * Shows and removes a rewarded-video strip, changing the tree in later steps and not inside the
 * caller's request. A show goes from showWarnVideo to _showWarnVideo; a removal goes from
 * removeWarn through _removeWarnSchedule and the slide-out to _removeWarn. The steps share three
 * pieces of state: m_wanted holds the latest request, m_host tells that a bar exists, and
 * m_slidingOut that its exit has begun. They are checked again when a step runs, so requests that
 * cross in between are settled by the latest one.
 */
#include "ui/promo/RMAutoWarnVideo.h"

#include <limits>

#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kSlideSeconds = 0.4f;
constexpr float kBlinkSeconds = 0.2f;
constexpr int kHostZ = 1;  // above the shortcut dialog, which sits at 0
// These are positions in the bar's own space: the play button sits 24 to the right of the bar's
// middle, while kCloseX and kCloseY count from its origin.
constexpr float kPlayOffsetX = 24;
constexpr float kCloseX = 142;
constexpr float kCloseY = 127;

} // namespace

RMAutoWarnVideo* RMAutoWarnVideo::getInstance() {
    static RMAutoWarnVideo* instance = new RMAutoWarnVideo();
    return instance;
}

RMAutoWarnVideo::~RMAutoWarnVideo() = default;

// Wraps a member function as a callback that runs once, with no delay. The key keeps a repeated
// request for the same step from adding a second entry, so each step needs its own key; a show and
// a removal can then be pending together.
void RMAutoWarnVideo::scheduleOnce(void (RMAutoWarnVideo::*step)(float), const char* key) {
    engine::Director::getInstance()->getScheduler()->schedule([this, step](float dt) { (this->*step)(dt); }, this, 0,
                                                              0, 0, false, key);
}

void RMAutoWarnVideo::showWarnVideo() {
    m_wanted = true;
    // A bar that is up stays; one sliding out is followed by a fresh one when it is gone.
    if (m_host) return;
    scheduleOnce(&RMAutoWarnVideo::_showWarnVideo, "_showWarnVideo");
}

void RMAutoWarnVideo::removeWarn() {
    m_wanted = false;
    // Without a bar, a pending show sees the request and builds nothing.
    if (!m_host) return;
    scheduleOnce(&RMAutoWarnVideo::_removeWarnSchedule, "_removeWarnSchedule");
}

// Leaves m_wanted and the bar alone, so a tap asks for the video but does not take the strip away.
void RMAutoWarnVideo::menuPlayVideoCallback(engine::Ref*) {
    PXAD::logFlurryEvent("ClickAutoVideoButton");
    PXAD::showRewardedVideo();
}

void RMAutoWarnVideo::menuCloseCallback(engine::Ref*) {
    PXAD::logFlurryEvent("ClickAutoVideoCloseButton");
    removeWarn();
}

void RMAutoWarnVideo::visitNode(engine::Node* node) {
    if (!node) return;
    node->setGlobalZOrder(std::numeric_limits<float>::max());
    for (engine::Node* child : node->getChildren()) visitNode(child);
}

void RMAutoWarnVideo::_showWarnVideo(float) {
    if (!m_wanted || m_host) return;
    // This return and the one for a missing root leave m_wanted set but schedule no retry; another
    // showWarnVideo call is needed to bring the bar.
    if (getManuallyCloseWarn()) return;
    engine::Node* root = GameSharedService::getGameInstance()->getNotificationRootNode();
    if (!root) {
        engine::log("RMAutoWarnVideo: no overlay root yet; the offer bar is not shown");
        return;
    }
    engine::Sprite* bar = engine::Sprite::create("awv/bar.png");
    if (!bar) return;  // the sprite factory has logged why

    PXAD::logFlurryEvent("DisplayAutoVideoButton");
    m_host = engine::Node::create();
    m_bar = bar;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = m_bar->getContentSize();
    // With the anchor on the right edge, x is where the bar ends. For a window 960 wide and a bar
    // of 200 it starts at 1160, its left edge just outside the window, and the move by -200 brings
    // its right edge to 960.
    m_bar->setAnchorPoint({1, 0.5f});
    m_bar->setPosition(win.width + size.width, win.height * 0.5f);
    m_bar->runAction(engine::MoveBy::create(kSlideSeconds, {-size.width, 0}));
    m_host->addChild(m_bar, 0);

    auto* play = engine::MenuItemImage::create("awv/f1.png", "awv/f2.png",
                                               [this](engine::Ref* sender) { menuPlayVideoCallback(sender); });
    auto* playMenu = engine::Menu::create(play, nullptr);
    playMenu->setPosition(size.width / 2 + kPlayOffsetX, size.height / 2);
    m_bar->addChild(playMenu, 0);

    // A missing highlight picture costs only the blinking; the bar still goes up with its buttons.
    if (engine::Sprite* highlight = engine::Sprite::create("awv/bar1.png")) {
        highlight->setAnchorPoint({0, 0});
        highlight->setPosition(0, 0);
        highlight->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds), nullptr)));
        m_bar->addChild(highlight, 0);
    }

    auto* close = engine::MenuItemImage::create("awv/x1.png", "awv/x2.png",
                                                [this](engine::Ref* sender) { menuCloseCallback(sender); });
    auto* closeMenu = engine::Menu::create(close, nullptr);
    closeMenu->setPosition(kCloseX, kCloseY);
    closeMenu->setVisible(false);
    m_bar->addChild(closeMenu, 0);

    // Runs once the bar is complete, since a child added afterwards would not get the raised
    // order.
    visitNode(m_host);
    // The overlay root is outside the running scene: entering by hand starts the actions and
    // the buttons' touch handling.
    m_host->onEnter();
    root->addChild(m_host, kHostZ);
}

void RMAutoWarnVideo::_removeWarnSchedule(float) {
    // A show asked for after the removal keeps the bar; a slide-out already under way is enough.
    if (!m_bar || m_slidingOut || m_wanted) return;
    // Set before the move starts, so a further removal during the 0.4 s does not add a second move
    // and a second teardown.
    m_slidingOut = true;
    m_bar->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSeconds, {m_bar->getContentSize().width, 0}),
                                              engine::CallFunc::create([this] { _removeWarn(); }), nullptr));
}

void RMAutoWarnVideo::_removeWarn() {
    if (!m_host) return;
    // Emptying m_host first marks the bar as gone for any call made during the teardown; the local
    // reference keeps the host alive until the end.
    engine::RefPtr<engine::Node> host = std::move(m_host);
    // The bar belongs to the host's children, so this pointer must not outlast their removal. The
    // flag is reset too, or the next bar could never slide out.
    m_bar = nullptr;
    m_slidingOut = false;
    host->removeAllChildren();
    // Answers the onEnter that _showWarnVideo called by hand.
    host->onExit();
    host->removeFromParent();
    host.reset();
    // A show that came while the bar slid out.
    if (m_wanted) scheduleOnce(&RMAutoWarnVideo::_showWarnVideo, "_showWarnVideo");
}
