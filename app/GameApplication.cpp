#include "app/GameApplication.h"

#include "services/AppConfig.h"
#include "services/CustomCBData.h"
#include "services/GameSharedService.h"
#include "services/PXAD.h"
#include "services/PXSpread.h"
#include "ui/promo/RMAddShortcut.h"
#include "services/SizeDevice.h"
#include "app/GameSceneHooks.h"
#include "app/WeakListener.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Node.h"
#include "story/navigation/LQT_StartScene.h"
#include "ui/RMUtilities.h"

using namespace engine;

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    if (weakListener) weakListener->release();
}

void GameApplication::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    GLView::setGLContextAttrs(attrs);
}

Size GameApplication::fitDesignSize(const Size& frame) {
    if (frame.width <= 0 || frame.height <= 0) return Size(kDesignWidth, kDesignHeight);
    if (frame.width / frame.height >= kDesignWidth / kDesignHeight)
        return Size(kDesignHeight * frame.width / frame.height, kDesignHeight);
    return Size(kDesignWidth, kDesignWidth * frame.height / frame.width);
}

bool GameApplication::applicationDidFinishLaunching() {
    PXAD::loadAD();
    AppConfig::getInstance()->doGetConfig(PXSpread::getAppVersion());
    CustomCBData::setInstalledChecker(&WeakListener::checkAppIsInstall);

    weakListener = WeakListener::create();
    if (weakListener) weakListener->retain();

    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("HelloWorld");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    const Size design = fitDesignSize(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::SHOW_ALL);
    kSizeDevice = design;
    kMiniGameSizeDevice = design;

    if (RMUtilities::isShowHighRetinaImages())
        director->addSearchPath("ipad");
    else
        director->setContentScaleFactor(0.5f);

    // Drawn above every scene and kept across scene changes: the overlays' parent.
    Node* overlayRoot = Node::create();
    director->setNotificationNode(overlayRoot);
    GameSharedService::getGameInstance()->setNotificationRootNode(overlayRoot);

    GameSharedService::getGameInstance()->preloadSoundEffect();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("game.mp3", true);
    audio->setBackgroundMusicVolume(0.2f);

    installGameSceneHooks();
    director->runWithScene(LQT_StartScene::scene());
    showAddShortcutDialog();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    log("---applicationDidEnterBackground");
    backgroundTime = Clock::instance().nowSeconds();
    isInBackground = true;
}

void GameApplication::applicationWillEnterForeground() {
    if (!isInBackground) return;
    isInBackground = false;
    Director::getInstance()->startAnimation();
    NotificationCenter::getInstance()->postNotification("NOTIFICATION_SHAREBUTTON_ENABLE");
    log("---applicationWillEnterForeground");
    showAddShortcutDialog();
    if (weakListener) weakListener->refreshConfig();
}

void GameApplication::showAddShortcutDialog() {
    if (Clock::instance().nowSeconds() - backgroundTime > kShortcutAwaySeconds)
        RMAddShortcut::getInstance()->showDialog(false);
}
