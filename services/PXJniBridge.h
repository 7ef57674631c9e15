// The bridge to the host's Java service class com/zindle/morvi/template/PXJni: one plain function
// per static Java method, named after it with the suffix JNI. Each looks the method up, passes
// its arguments (texts as Java strings, an empty or null text as ""), calls it synchronously on
// the calling thread and deletes the local references it made. A method the Java side lacks is
// skipped with the neutral answer (false, ""); what a Java method throws is logged and cleared,
// and the answer is neutral too, so the thread's next JNI call is sound.
//
// The screens call these on the game thread; isAppInstalledJNI is also called on Java threads.
// No state is kept and no lock taken. The wrappers PXAD, PXSharers and PXSpread are what the
// screens use.
#pragma once

#include <string>

extern const char* const kPXJniClassPath;

void showMCAdStickeeJNI(bool show, int kind);
void loadInmobiJNI();
void showInmobiJNI(bool show);
void loadADJNI();
void removeADJNI();
void showADJNI(bool show);
void showMoreAppJNI();
void loadChartBoostJNI();
void showTJJNI();
bool isCacheRewardedVideoJNI();
void loadRewardVideoJNI();  // Java method loadRewardedVideo
void showUnityAdsJNI();
bool canShareJNI();
void showPickPhotoWindowJNI();
void saveToAlbumWithFileJNI(const char* path);
void shareByEmailWithFileJNI(const char* path);
void showNativeShareUIJNI(const char* text, const char* path);
void showExitConfirmDlgJNI();
void moveAdTopJNI();
void moveAdDownJNI();
void showLoadingIndicatorJNI();
void hideLoadingIndicatorJNI();
bool shouldShowRewardJNI();
void loadRewardRequestJNI(const char* text);
void cancleRewardRequestJNI();
void showADInterstritialJNI();
void open8822wUrlJNI();
void addToScreenJNI();
void logFlurryTimedEventJNI(const char* name);
void logFlurryEventJNI(const char* name);
void endFlurryTimedEventJNI(const char* name);
void setLocalNotificationJNI(int id, const char* title, const char* text, int seconds);
void cancelLocalNotificationJNI(int id);
void cancelIssuedNotificationJNI(int id);
std::string getAlbumPathJNI();
bool isQuillampOpenJNI();
void showQuillampAlertJNI();
bool isAppInstalledJNI(const char* packageName);
std::string getAppVersionJNI();
void showPrivacyPolicyJNI();

// No Java method stands behind this one on this platform: it makes no call.
void openRewardUrlJNI(const char* url1, const char* url2, const char* url3, const char* url4, const char* url5);
