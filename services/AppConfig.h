// The remote configuration as the rest of the game and the Java side see it: start-up hands in
// the app's version and starts the first refresh, the return to the foreground refreshes, and
// the getters (called from Java threads through the natives) read the configuration in use.
#pragma once

#include <string>

#include "services/CustomCBData.h"

class AppConfig {
public:
    // The one facade, made on first use and kept for the life of the process.
    static AppConfig* getInstance();

    // Start-up, game thread: keeps the version name and refreshes.
    void doGetConfig(const std::string& appVersion);
    // Game thread; refreshes at most once per 90 s.
    void refreshConfig();

    virtual bool getIsFriendGame();
    virtual bool getIsMoreGame();
    virtual bool getIsRatingPage();
    virtual float getShowCBRateMiniGame();
    virtual float getShowCBRateGame();
    virtual float getHBannerShowTime();
    virtual bool getIsStickee();
    virtual float getFriendGameRate();

    // The cross-promotion entry to show, and the report that it was shown.
    CustomCBData getCustomCBData() const;
    void setCurrentCustomCBShowed() const;

protected:
    AppConfig() = default;
    // Never destroyed through a base pointer.
    ~AppConfig() = default;
};
