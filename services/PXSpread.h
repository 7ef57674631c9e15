// Promotion, system pages, app queries and local notifications on the host's Java side.
// Static functions only; several have nothing to do on this platform.
#pragma once

#include <string>

class PXSpread {
public:
    PXSpread() = delete;

    // Ids of the three daily-bonus notifications.
    static constexpr int kBonusNotificationIds[3] = {1, 2, 3};

    static void showMoreApp();
    // The Java side's interstitial; the flag plays no part.
    static void loadChartBoost(bool);
    static bool shouldShowReward();
    static void loadRewardRequest(const char* text);
    static void cancleRewardRequest();
    static void open8822wUrl();
    static void addToScreen();
    // A local notification due `seconds` from now (whole seconds, toward zero), with no title.
    static void setLocalNotification(const char* text, int id, double seconds, int);
    static void cancelLocalNotification(int id);
    static std::string getAlbumPath();
    static bool isQuillampOpen();
    static void showQuillampAlert();
    // Any thread.
    static bool isAppInstalled(const char* packageName);
    // "" when the Java side cannot say.
    static std::string getAppVersion();
    static void showPrivacyPolicy();

    // Three daily-bonus notifications, due after delaySeconds and one and two days later.
    static void scheduleBonusNotification(int delaySeconds);
    static void cancelBonusNotification();
    static void openUrl(const char* url1, const char* url2, const char* url3, const char* url4, const char* url5);

    static void saveStartGameFlurryEvent() {}
    static void saveDrawEvent() {}
    static void showRewardDownloadView1() {}
    static void showRewardDownloadView2() {}
    static void showRewardDownloadView3() {}
    static void showRewardDownloadView4() {}
    static void showRewardDownloadView5() {}
    static void showRewardDownloadView6() {}
    static void showRewardDownloadView7() {}
    static void showRewardDownloadView8() {}
    static void schedulePrincessNotification() {}
    static void cancelPrincessNotification() {}
};
