#include "quorbit/MorviGameShow.h"

#include <mutex>
#include <string>

#include "quorbit/Base/Defines/AppScreenItem.h"
#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Base/Defines/Error.h"
#include "quorbit/Managers/AppManager.h"
#include "quorbit/Managers/AppManagerAux.h"
#include "quorbit/Managers/Schedule.h"
#include "quorbit/MorviGameShowDelegate.h"
#include "quorbit/Platform/ScreenShower.h"
#include "quorbit/Platform/StickeeShower.h"

namespace {

using quorbit::AppManager;
using quorbit::AppScreenItem;
using quorbit::AppStickeeItem;
using quorbit::Schedule;

// The delegate slot. The lock is held while the delegate is called, so that a replacement waits
// for a call in progress rather than pulling the delegate from under it (recursive: a delegate
// may start the SDK again from its own report).
std::recursive_mutex& delegateLock() {
    static std::recursive_mutex lock;
    return lock;
}

MorviGameShowDelegate*& delegateSlot() {
    static MorviGameShowDelegate* delegate = nullptr;
    return delegate;
}

template <class Fn> void withDelegate(Fn fn) {
    std::lock_guard<std::recursive_mutex> guard(delegateLock());
    if (MorviGameShowDelegate* delegate = delegateSlot()) fn(*delegate);
}

bool delegateShouldDisplay() {
    std::lock_guard<std::recursive_mutex> guard(delegateLock());
    MorviGameShowDelegate* delegate = delegateSlot();
    return delegate ? delegate->shouldDisplayInterstitial() : false;
}

void post(const Schedule::Function& fn) { Schedule::getInstance()->performFunctionInMainThread(fn); }

void wireStickeeView() {
    quorbit::StickeeShower* view = quorbit::StickeeShower::getInstance();
    // The view reports on its Java thread: the work goes to the SDK main thread.
    view->setDidShowAppCallback([](const AppStickeeItem&) {
        post([] { withDelegate([](MorviGameShowDelegate& d) { d.didDisplayStickee(); }); });
    });
    view->setDidCloseAppCallback([](const AppStickeeItem&) {
        post([] {
            AppManager::getInstance()->stopAutoShowStickeeApp();
            withDelegate([](MorviGameShowDelegate& d) { d.didCloseStickee(); });
        });
    });
    view->setDidClickAppCallback([](const AppStickeeItem& item) {
        post([item] {
            AppManager::getInstance()->setAppIsClicked(item);
            withDelegate([](MorviGameShowDelegate& d) { d.didClickStickee(); });
        });
    });
    AppManager::getInstance()->setStickeeAppWillDisplayCallback([](const AppStickeeItem& item) {
        quorbit::StickeeShower* shower = quorbit::StickeeShower::getInstance();
        shower->setAppStickeeItem(AppStickeeItem(item));
        shower->show();
    });
    AppManager::getInstance()->setStickeeAppWillCloseCallback([] { quorbit::StickeeShower::getInstance()->hide(); });
}

void showCurrentInterstitial() {
    if (!MorviGameShow::hasInterstitial()) return;
    AppScreenItem item;
    {
        std::lock_guard<std::recursive_mutex> guard(quorbit::AppManagerAux::flowLock());
        item = AppManager::getInstance()->getCurrentAppScreenItem();
    }
    quorbit::ScreenShower* view = quorbit::ScreenShower::getInstance();
    view->setAppScreenItem(item);
    view->setShouldShowAppCallback([](const AppScreenItem&) { return delegateShouldDisplay(); });
    view->setDidShowAppCallback([](const AppScreenItem& shown) {
        AppManager::getInstance()->setAppIsPresented(shown);
        withDelegate([](MorviGameShowDelegate& d) { d.didDisplayInterstitial(); });
    });
    view->setDidCloseAppCallback(
        [](const AppScreenItem&) { withDelegate([](MorviGameShowDelegate& d) { d.didCloseInterstitial(); }); });
    view->setDidClickAppCallback([](const AppScreenItem& clicked) {
        AppManager::getInstance()->setAppIsClicked(clicked);
        withDelegate([](MorviGameShowDelegate& d) { d.didClickInterstitial(); });
    });
    view->show();
}

} // namespace

bool MorviGameShow::startWithDelegate(MorviGameShowDelegate* delegate) {
    {
        std::lock_guard<std::recursive_mutex> guard(delegateLock());
        delegateSlot() = delegate;
    }
    quorbit::Error::setCallback([](const std::string& name, const std::string& event, const std::string& reason) {
        withDelegate([&](MorviGameShowDelegate& d) { d.didReciveError(name, event, reason); });
    });
    return true;
}

void MorviGameShow::cacheInterstitial() {
    post([] { AppManager::getInstance()->startScreen(); });
}

bool MorviGameShow::hasInterstitial() {
    std::lock_guard<std::recursive_mutex> guard(quorbit::AppManagerAux::flowLock());
    return static_cast<bool>(AppManager::getInstance()->getCurrentAppScreenItem());
}

void MorviGameShow::showInterstitial() { post(showCurrentInterstitial); }

void MorviGameShow::cacheStickee() {
    post([] {
        // The start answer comes later: the wiring is in place before it.
        AppManager::getInstance()->startStickee();
        wireStickeeView();
    });
}

void MorviGameShow::showStickee(StickeePosition position) {
    post([position] {
        quorbit::StickeeShower::getInstance()->setPosition(static_cast<quorbit::StickeeShower::Position>(position));
        AppManager::getInstance()->startAutoShowStickeeApp();
    });
}

void MorviGameShow::hideStickee() {
    post([] { AppManager::getInstance()->stopAutoShowStickeeApp(); });
}
