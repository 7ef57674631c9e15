#include "quorbit/Managers/AppManager.h"

#include "quorbit/Managers/TimeManager.h"

namespace quorbit {

void AppManager::startScreen() {
    AppManagerAux::getInstance()->startScreen();
    TimeManager<AppScreenItem>::getInstance()->setNewDayCallback([] { AppManagerAux::getInstance()->startScreen(); });
}

void AppManager::startStickee() {
    AppManagerAux::getInstance()->startStickee();
    TimeManager<AppStickeeItem>::getInstance()->setNewDayCallback(
        [] { AppManagerAux::getInstance()->startStickee(); });
}

const AppScreenItem& AppManager::getCurrentAppScreenItem() const {
    return AppManagerAux::getInstance()->getCurrentAppScreenItem();
}

void AppManager::setAppIsPresented(const AppScreenItem& item) { AppManagerAux::getInstance()->setAppScreenIsPresented(item); }

void AppManager::setAppIsClicked(const AppScreenItem& item) { AppManagerAux::getInstance()->setAppScreenIsClicked(item); }

void AppManager::setAppIsClicked(const AppStickeeItem& item) {
    AppManagerAux::getInstance()->setAppStickeeIsClicked(item);
}

void AppManager::startAutoShowStickeeApp() { AppManagerAux::getInstance()->startAutoShowStickeeApp(); }

void AppManager::stopAutoShowStickeeApp() { AppManagerAux::getInstance()->stopAutoShowStickeeApp(); }

void AppManager::setStickeeAppWillDisplayCallback(const AppManagerAux::WillDisplayCallback& callback) {
    AppManagerAux::getInstance()->setStickeeAppWillDisplayCallback(callback);
}

void AppManager::setStickeeAppWillCloseCallback(const AppManagerAux::WillCloseCallback& callback) {
    AppManagerAux::getInstance()->setStickeeAppWillCloseCallback(callback);
}

} // namespace quorbit
