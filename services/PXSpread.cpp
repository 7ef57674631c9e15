/*
 * Passes promotion, system and notification requests to the bridge. Notification delays are first
 * cut to whole seconds within int range. The daily bonus is three separate notifications, set and
 * cancelled through the same fixed ids.
 */
#include "services/PXSpread.h"

#include <cmath>
#include <limits>

#include "services/PXJniBridge.h"
#include "engine/base/Log.h"

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr const char* kBonusText = "Your Daily Bonus is ready! Get it Now!";

// Whole seconds toward zero; a delay beyond what Java's int holds stops at its edge.
int wholeSeconds(double seconds) {
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(seconds)) return 0;
    const double whole = std::trunc(seconds);
    // The limits are checked before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives 2147483647, while -1.9 gives -1.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace

void PXSpread::showMoreApp() { showMoreAppJNI(); }
void PXSpread::loadChartBoost(bool) { loadChartBoostJNI(); }
bool PXSpread::shouldShowReward() { return shouldShowRewardJNI(); }
void PXSpread::loadRewardRequest(const char* text) { loadRewardRequestJNI(text); }
void PXSpread::cancleRewardRequest() { cancleRewardRequestJNI(); }
void PXSpread::open8822wUrl() { open8822wUrlJNI(); }
void PXSpread::addToScreen() { addToScreenJNI(); }

// The last parameter is ignored, and the bridge takes the id before the text.
void PXSpread::setLocalNotification(const char* text, int id, double seconds, int) {
    setLocalNotificationJNI(id, "", text, wholeSeconds(seconds));
}

void PXSpread::cancelLocalNotification(int id) { cancelLocalNotificationJNI(id); }
std::string PXSpread::getAlbumPath() { return getAlbumPathJNI(); }
bool PXSpread::isQuillampOpen() { return isQuillampOpenJNI(); }
void PXSpread::showQuillampAlert() { showQuillampAlertJNI(); }
bool PXSpread::isAppInstalled(const char* packageName) { return isAppInstalledJNI(packageName); }
std::string PXSpread::getAppVersion() { return getAppVersionJNI(); }
void PXSpread::showPrivacyPolicy() { showPrivacyPolicyJNI(); }

void PXSpread::scheduleBonusNotification(int delaySeconds) {
    // Clears the earlier set first, so scheduling again replaces it.
    cancelBonusNotification();
    // A delay of 3600 gives 3600, 90000 and 176400 seconds; the double day length keeps the sum
    // from overflowing int.
    for (int day = 0; day < 3; ++day)
        setLocalNotification(kBonusText, kBonusNotificationIds[day], delaySeconds + day * kSecondsPerDay, 0);
}

void PXSpread::cancelBonusNotification() {
    for (int id : kBonusNotificationIds) cancelLocalNotification(id);
}

void PXSpread::openUrl(const char* url1, const char* url2, const char* url3, const char* url4, const char* url5) {
    engine::log(">>>>>>openRewardUrl1");
    openRewardUrlJNI(url1, url2, url3, url4, url5);
    engine::log(">>>>>>openRewardUrl2");
}
