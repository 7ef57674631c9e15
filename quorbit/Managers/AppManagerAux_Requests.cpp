// The flows' requests and the handling of their answers.
#include "quorbit/Managers/AppManagerAux.h"

#include <type_traits>

#include "quorbit/Base/Defines/TracedItemScreenCatch.h"
#include "quorbit/Base/Defines/TracedItemScreenStart.h"
#include "quorbit/Base/Defines/TracedItemStickeeCatch.h"
#include "quorbit/Base/Defines/TracedItemStickeeStart.h"
#include "quorbit/Managers/AppMethodManager.h"
#include "quorbit/Managers/FlowGuard.h"
#include "quorbit/Managers/Constants.h"
#include "quorbit/Managers/DownloadManager.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Managers/TimeManager.h"
#include "quorbit/Managers/TrackManager.h"
#include "quorbit/Managers/WebManager.h"
#include "quorbit/Platform/DeviceInfoManager.h"
#include "quorbit/Platform/jni/UserDefaultManager.h"

namespace quorbit {
namespace {

constexpr const char* kFirstLoad = "QuorbitFirstLoad";

bool firstStart() { return UserDefaultManager::getInstance()->getBoolForKey(kFirstLoad, true); }

// Steps 6 to 9 and 11 of a batch answer, the same for both flows and both endpoints.
template <class T, class Answer> void takeBatch(FlowBatch<T>& flow, const Answer& answer) {
    flow.store(answer.getApps());
    TimeManager<T>::getInstance()->setServerTime(answer.getTime());
    AppMethodManager<T>::getInstance()->setMethod(answer.getMethod());
    AppMethodManager<T>::getInstance()->appOnSetNewGroup(flow.items);
}

template <class T> void prefetch(const FlowBatch<T>& flow, int cache) {
    DownloadManager<T>* pictures = DownloadManager<T>::getInstance();
    // A picture refused for good may leave the batch with nothing to offer: look again then.
    pictures->setPictureRefusedCallback([] {
        if constexpr (std::is_same_v<T, AppScreenItem>) {
            AppManagerAux::getInstance()->checkAndRecatchScreen();
        } else {
            AppManagerAux::getInstance()->checkAndRecatchStickee();
        }
    });
    pictures->setCache(cache);
    pictures->setApps(flow.items);
}

void retryLater(void (AppManagerAux::*request)(), float interval, const char* key) {
    Schedule::getInstance()->schedule([request] { (AppManagerAux::getInstance()->*request)(); }, interval, key);
}

void markStarted() {
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    settings->setBoolForKey(kFirstLoad, false);
    settings->flush();
}

} // namespace

void AppManagerAux::startScreen() {
    FlowGuard guard;
    TrackManager::getInstance()->start();
    requestScreenStart();
}

void AppManagerAux::startStickee() {
    FlowGuard guard;
    TrackManager::getInstance()->start();
    requestStickeeStart();
}

void AppManagerAux::requestScreenStart() {
    FlowGuard guard;
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    TracedItemScreenStart request;
    request.setDeviceId(device->getDeviceId());
    request.setDeviceType(device->getDeviceType());
    request.setDeviceWidth(device->getDeviceWidth());
    request.setDeviceHeight(device->getDeviceHeight());
    request.setDirection(device->getDeviceDirection());
    request.setPackage(device->getPackageName());
    request.setCountry(device->getCountry());
    request.setFirstStart(firstStart());
    request.setPlatform(device->getPlatform());
    WebManager::getInstance()->sendScreenStartRequest(request, [](const RespondItem& answer) {
        AppManagerAux::getInstance()->onScreenStart(static_cast<const RespondItemScreenStart&>(answer));
    });
}

void AppManagerAux::requestStickeeStart() {
    FlowGuard guard;
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    TracedItemStickeeStart request;
    request.setDeviceId(device->getDeviceId());
    request.setDeviceType(device->getDeviceType());
    request.setPackage(device->getPackageName());
    request.setCountry(device->getCountry());
    request.setFirstStart(firstStart());
    request.setPlatform(device->getPlatform());
    WebManager::getInstance()->sendStickeeStartRequest(request, [](const RespondItem& answer) {
        AppManagerAux::getInstance()->onStickeeStart(static_cast<const RespondItemStickeeStart&>(answer));
    });
}

void AppManagerAux::requestScreenCatch() {
    FlowGuard guard;
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    TracedItemScreenCatch request;
    request.setDeviceId(device->getDeviceId());
    request.setDeviceWidth(device->getDeviceWidth());
    request.setDeviceHeight(device->getDeviceHeight());
    request.setDirection(device->getDeviceDirection());
    request.setPackage(device->getPackageName());
    request.setCountry(device->getCountry());
    WebManager::getInstance()->sendScreenCatchRequest(request, [](const RespondItem& answer) {
        AppManagerAux::getInstance()->onScreenCatch(static_cast<const RespondItemScreenCatch&>(answer));
    });
}

void AppManagerAux::requestStickeeCatch() {
    FlowGuard guard;
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    TracedItemStickeeCatch request;
    request.setDeviceId(device->getDeviceId());
    request.setPackage(device->getPackageName());
    request.setCountry(device->getCountry());
    WebManager::getInstance()->sendStickeeCatchRequest(request, [](const RespondItem& answer) {
        AppManagerAux::getInstance()->onStickeeCatch(static_cast<const RespondItemStickeeCatch&>(answer));
    });
}

void AppManagerAux::onScreenStart(const RespondItemScreenStart& answer) {
    FlowGuard guard;
    if (!answer.getSuccess()) {
        retryLater(&AppManagerAux::requestScreenStart, kStartRetryInterval, "requestScreenStart");
        return;
    }
    Schedule::getInstance()->unschedule("requestScreenStart");
    markStarted();
    _screen.started = true;
    if (answer.getApps().empty()) return;
    takeBatch(_screen, answer);
    prefetch(_screen, answer.getCache());
    // Tags presented before a restart may cover the whole new batch: then it is used up at once
    // and a catch asks for the next, rather than the flow offering nothing for good.
    checkAndRecatchScreen();
}

void AppManagerAux::onStickeeStart(const RespondItemStickeeStart& answer) {
    FlowGuard guard;
    if (!answer.getSuccess()) {
        retryLater(&AppManagerAux::requestStickeeStart, kStartRetryInterval, "requestStickeeStart");
        return;
    }
    Schedule::getInstance()->unschedule("requestStickeeStart");
    markStarted();
    _stickee.started = true;
    if (answer.getApps().empty()) return;
    takeBatch(_stickee, answer);
    _switchTime = answer.getSwitchTime();
    prefetch(_stickee, answer.getCache());
    checkAndRecatchStickee(); // as for the interstitial
    checkAndShowStickee();
}

void AppManagerAux::onScreenCatch(const RespondItemScreenCatch& answer) {
    FlowGuard guard;
    if (!answer.getSuccess()) {
        retryLater(&AppManagerAux::requestScreenCatch, kCatchRetryInterval, "requestScreenCatch");
        return;
    }
    Schedule::getInstance()->unschedule("requestScreenCatch");
    if (answer.getApps().empty()) return;
    takeBatch(_screen, answer);
    prefetch(_screen, answer.getCache());
}

void AppManagerAux::onStickeeCatch(const RespondItemStickeeCatch& answer) {
    FlowGuard guard;
    if (!answer.getSuccess()) {
        retryLater(&AppManagerAux::requestStickeeCatch, kCatchRetryInterval, "requestStickeeCatch");
        return;
    }
    Schedule::getInstance()->unschedule("requestStickeeCatch");
    if (answer.getApps().empty()) return;
    takeBatch(_stickee, answer);
    prefetch(_stickee, answer.getCache());
}

} // namespace quorbit
