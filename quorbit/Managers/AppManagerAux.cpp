// The flows' state: which item is offered, presentations, clicks and the banner's showing.
#include "quorbit/Managers/AppManagerAux.h"

#include <type_traits>

#include "quorbit/Base/Defines/TracedItemClickSingle.h"
#include "quorbit/Base/Defines/TracedItemShowSingle.h"
#include "quorbit/Managers/AppMethodManager.h"
#include "quorbit/Managers/FlowGuard.h"
#include "quorbit/Managers/DownloadManager.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/Managers/TimeManager.h"
#include "quorbit/Managers/TrackManager.h"
#include "quorbit/Platform/DeviceInfoManager.h"

namespace quorbit {
namespace {

constexpr const char* kCheckAndShowStickee = "checkAndShowStickee";

// A show or click event of an item of flow T; only the interstitial's events carry a frame.
template <class Event, class T> Event makeEvent(const T& item, Mode mode) {
    DeviceInfoManager* device = DeviceInfoManager::getInstance();
    Event event;
    event.setMode(mode);
    event.setDeviceId(device->getDeviceId());
    event.setDeviceType(device->getDeviceType());
    event.setPackage(device->getPackageName());
    event.setCountry(device->getCountry());
    event.setTargetPackage(item.getPackage());
    event.setTime(TimeManager<T>::getInstance()->getClientTime());
    event.setMethod(AppMethodManager<T>::getInstance()->getMethod());
    if constexpr (std::is_same_v<T, AppScreenItem>) event.setFrame(item.getFrame());
    event.setPlatform(device->getPlatform());
    return event;
}

template <class T> bool isAvailable(const FlowBatch<T>& flow, const T& item) {
    if (!item) return false;
    if (item.getLocalImagePath().empty()) return false;
    if (flow.isPresented(item)) return false;
    return AppMethodManager<T>::getInstance()->appIsAvailable(item);
}

template <class T> const T& currentOf(const FlowBatch<T>& flow, const T& null) {
    if (!flow.started || flow.items.empty()) return null;
    for (const T& item : flow.items) {
        if (isAvailable(flow, item)) return item;
    }
    return null;
}

} // namespace

const AppScreenItem AppManagerAux::AppScreenItemNull;
const AppStickeeItem AppManagerAux::AppStickeeItemNull;

std::recursive_mutex& AppManagerAux::flowLock() {
    static std::recursive_mutex lock;
    return lock;
}

const AppScreenItem& AppManagerAux::getCurrentAppScreenItem() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return currentOf(_screen, AppScreenItemNull);
}

const AppStickeeItem& AppManagerAux::getCurrentAppStickeeItem() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return currentOf(_stickee, AppStickeeItemNull);
}

bool AppManagerAux::checkAppScreenItemIsAvailable(const AppScreenItem& item) const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return isAvailable(_screen, item);
}

bool AppManagerAux::checkAppStickeeItemIsAvailable(const AppStickeeItem& item) const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return isAvailable(_stickee, item);
}

// A flow without a batch (none yet, a catch on its way, or a catch that brought nothing) has
// nothing to use up: no catch is sent for it.
void AppManagerAux::checkAndRecatchScreen() {
    FlowGuard guard;
    if (_screen.items.empty() || _screen.hasCandidate()) return;
    _screen.clear();
    requestScreenCatch();
}

void AppManagerAux::checkAndRecatchStickee() {
    FlowGuard guard;
    if (_stickee.items.empty() || _stickee.hasCandidate()) return;
    _stickee.clear();
    requestStickeeCatch();
}

void AppManagerAux::setAppScreenIsPresented(const AppScreenItem& item) {
    FlowGuard guard;
    _screen.presentedTags[item.getTag()] = true;
    DownloadManager<AppScreenItem>::getInstance()->onAppPresented(item);
    checkAndRecatchScreen();
    TrackManager::getInstance()->trackShow(makeEvent<TracedItemShowSingle>(item, ModeScreen));
}

void AppManagerAux::setAppStickeeIsPresented(const AppStickeeItem& item) {
    FlowGuard guard;
    _stickee.presentedTags[item.getTag()] = true;
    DownloadManager<AppStickeeItem>::getInstance()->onAppPresented(item);
    checkAndRecatchStickee();
    TrackManager::getInstance()->trackShow(makeEvent<TracedItemShowSingle>(item, ModeStickee));
}

void AppManagerAux::setAppScreenIsClicked(const AppScreenItem& item) {
    FlowGuard guard;
    AppMethodManager<AppScreenItem>::getInstance()->appOnClick(item);
    checkAndRecatchScreen();
    TrackManager::getInstance()->trackClick(makeEvent<TracedItemClickSingle>(item, ModeScreen));
    DeviceInfoManager::getInstance()->openStoreURL(item.getPackage(), item.getStoreURL());
}

void AppManagerAux::setAppStickeeIsClicked(const AppStickeeItem& item) {
    FlowGuard guard;
    AppMethodManager<AppStickeeItem>::getInstance()->appOnClick(item);
    checkAndRecatchStickee();
    TrackManager::getInstance()->trackClick(makeEvent<TracedItemClickSingle>(item, ModeStickee));
    checkAndShowStickee(); // the clicked banner is in its click window now: the next one shows
    DeviceInfoManager::getInstance()->openStoreURL(item.getPackage(), item.getStoreURL());
}

void AppManagerAux::startAutoShowStickeeApp() {
    FlowGuard guard;
    if (_autoShow) return;
    _autoShow = true;
    checkAndShowStickee();
}

void AppManagerAux::stopAutoShowStickeeApp() {
    FlowGuard guard;
    if (!_autoShow) return;
    _autoShow = false;
    Schedule::getInstance()->unschedule(kCheckAndShowStickee);
    if (_willClose) _willClose();
}

void AppManagerAux::checkAndShowStickee() {
    FlowGuard guard;
    if (!_autoShow || !_stickee.started) return;
    Schedule* schedule = Schedule::getInstance();
    schedule->unschedule(kCheckAndShowStickee);
    const AppStickeeItem item = getCurrentAppStickeeItem(); // a copy: presenting it may empty the list
    auto again = [] { AppManagerAux::getInstance()->checkAndShowStickee(); };
    if (!item) {
        schedule->schedule(again, 1.0f, kCheckAndShowStickee);
        return;
    }
    if (_willDisplay) {
        setAppStickeeIsPresented(item);
        WillDisplayCallback display = _willDisplay;
        display(item);
    }
    if (_switchTime > 0.0f) schedule->schedule(again, _switchTime, kCheckAndShowStickee);
}

void AppManagerAux::setStickeeAppWillDisplayCallback(const WillDisplayCallback& callback) {
    FlowGuard guard;
    _willDisplay = callback;
}

void AppManagerAux::setStickeeAppWillCloseCallback(const WillCloseCallback& callback) {
    FlowGuard guard;
    _willClose = callback;
}

bool AppManagerAux::isScreenStarted() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _screen.started;
}

bool AppManagerAux::isStickeeStarted() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _stickee.started;
}

std::vector<AppScreenItem> AppManagerAux::getScreenItems() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _screen.items;
}

std::vector<AppStickeeItem> AppManagerAux::getStickeeItems() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _stickee.items;
}

float AppManagerAux::getSwitchTime() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _switchTime;
}

bool AppManagerAux::isAutoShow() const {
    std::lock_guard<std::recursive_mutex> guard(flowLock());
    return _autoShow;
}

void AppManagerAux::resetForTesting() {
    FlowGuard guard;
    _screen = FlowBatch<AppScreenItem>();
    _stickee = FlowBatch<AppStickeeItem>();
    _switchTime = 0.0f;
    _autoShow = false;
    _willDisplay = nullptr;
    _willClose = nullptr;
    Schedule* schedule = Schedule::getInstance();
    for (const char* key : {"requestScreenStart", "requestStickeeStart", "requestScreenCatch", "requestStickeeCatch",
                            kCheckAndShowStickee}) {
        schedule->unschedule(key);
    }
}

} // namespace quorbit
