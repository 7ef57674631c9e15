#include "services/AppConfig.h"

#include "services/AppConfigAux.h"
#include "services/AppConfigLock.h"

namespace {

AppConfigData current() { return AppConfigAux::getInstance()->getLocalAppConfigData(); }

} // namespace

AppConfig* AppConfig::getInstance() {
    static auto* instance = new AppConfig();
    return instance;
}

void AppConfig::doGetConfig(const std::string& appVersion) {
    AppConfigLock lock;
    AppConfigAux::getInstance()->setAppVersion(appVersion);
    refreshConfig();
}

void AppConfig::refreshConfig() { AppConfigAux::getInstance()->refreshConfig(); }

bool AppConfig::getIsFriendGame() { return current().friendGame; }
bool AppConfig::getIsMoreGame() { return current().moreGame; }
bool AppConfig::getIsRatingPage() { return current().ratingPage; }
float AppConfig::getShowCBRateMiniGame() { return current().showCBRateMiniGame; }
float AppConfig::getShowCBRateGame() { return current().showCBRateGame; }
float AppConfig::getHBannerShowTime() { return current().HBannerShowTime; }
bool AppConfig::getIsStickee() { return current().stickee; }
float AppConfig::getFriendGameRate() { return current().friendGameRate; }

CustomCBData AppConfig::getCustomCBData() const { return AppConfigAux::getInstance()->getShowingCustomCBData(); }

void AppConfig::setCurrentCustomCBShowed() const { AppConfigAux::getInstance()->setCurrentCustomCBShowed(); }
