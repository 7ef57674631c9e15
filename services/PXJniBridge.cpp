/*
 * Turns plain C++ calls into static calls on one Java class. Methods without a result go through
 * callVoid, argument-free yes-or-no questions through callBool, and the other queries call JniCall
 * directly. The wrappers that reach Java give the method name and JNI signature as strings, which
 * the C++ compiler cannot check, so a change to a Java method must be made here too. C strings
 * pass through text() first.
 */
#include "services/PXJniBridge.h"

#include "engine/platform/jni/JniCall.h"
#include "services/ExitConfirmStandIn.h"

using engine::JniCall;

// The extern declaration in the header gives this const external linkage; without it, a const at
// namespace scope would be visible in this file alone. JNI class names use slashes, not dots.
const char* const kPXJniClassPath = "com/zindle/morvi/template/PXJni";

namespace {

// Texts reach Java as strings, never as null: a missing text is an empty one.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// The arguments must follow the signature in number, order and type: "(ZI)V" stands for a boolean,
// then an int, with no result.
template <typename... Args>
void callVoid(const char* method, const char* signature, Args&&... args) {
    JniCall::callStaticVoid(kPXJniClassPath, method, signature, std::forward<Args>(args)...);
}

// "()Z" takes no arguments and returns a boolean, so isAppInstalledJNI, which passes a string,
// cannot use this helper.
bool callBool(const char* method) { return JniCall::callStaticBoolean(kPXJniClassPath, method, "()Z"); }

} // namespace

void showMCAdStickeeJNI(bool show, int kind) { callVoid("showMCAdStickee", "(ZI)V", show, kind); }
void loadInmobiJNI() { callVoid("loadInmobi", "()V"); }
void showInmobiJNI(bool show) { callVoid("showInmobi", "(Z)V", show); }
void loadADJNI() { callVoid("loadAD", "()V"); }
void removeADJNI() { callVoid("removeAD", "()V"); }
void showADJNI(bool show) { callVoid("showAD", "(Z)V", show); }
void showMoreAppJNI() { callVoid("showMoreApp", "()V"); }
void loadChartBoostJNI() { callVoid("loadChartBoost", "()V"); }
void showTJJNI() { callVoid("showTJ", "()V"); }
bool isCacheRewardedVideoJNI() { return callBool("isCacheRewardedVideo"); }
void loadRewardVideoJNI() { callVoid("loadRewardedVideo", "()V"); }
void showUnityAdsJNI() { callVoid("showUnityAds", "()V"); }
bool canShareJNI() { return callBool("canShare"); }
void showPickPhotoWindowJNI() { callVoid("showPickPhotoWindow", "()V"); }
void saveToAlbumWithFileJNI(const char* path) { callVoid("saveToAlbumWithFile", "(Ljava/lang/String;)V", text(path)); }
void shareByEmailWithFileJNI(const char* path) { callVoid("shareByEmailWithFile", "(Ljava/lang/String;)V", text(path)); }

// Both parameters are strings, so swapping them would still compile and still match the signature;
// the text goes first, the path second.
void showNativeShareUIJNI(const char* shareText, const char* path) {
    callVoid("showNativeShareUI", "(Ljava/lang/String;Ljava/lang/String;)V", text(shareText), text(path));
}

// When ExitConfirmStandIn::answer() returns true the call ends here and Java's dialog is not
// requested.
void showExitConfirmDlgJNI() {
    if (ExitConfirmStandIn::answer()) return;
    callVoid("showExitConfirmDlg", "()V");
}
void moveAdTopJNI() { callVoid("moveAdTop", "()V"); }
void moveAdDownJNI() { callVoid("moveAdDown", "()V"); }
void showLoadingIndicatorJNI() { callVoid("showLoadingIndicator", "()V"); }
void hideLoadingIndicatorJNI() { callVoid("hideLoadingIndicator", "()V"); }
bool shouldShowRewardJNI() { return callBool("shouldShowReward"); }
void loadRewardRequestJNI(const char* value) { callVoid("loadRewardRequest", "(Ljava/lang/String;)V", text(value)); }
// Java methods are looked up by this string at run time, so its spelling must stay equal to the
// Java side's.
void cancleRewardRequestJNI() { callVoid("cancleRewardRequest", "()V"); }
void showADInterstritialJNI() { callVoid("showADInterstritial", "()V"); }
void open8822wUrlJNI() { callVoid("open8822wUrl", "()V"); }
void addToScreenJNI() { callVoid("addToScreen", "()V"); }
void logFlurryTimedEventJNI(const char* name) { callVoid("logFlurryTimedEvent", "(Ljava/lang/String;)V", text(name)); }
void logFlurryEventJNI(const char* name) { callVoid("logFlurryEvent", "(Ljava/lang/String;)V", text(name)); }
void endFlurryTimedEventJNI(const char* name) { callVoid("endFlurryTimedEvent", "(Ljava/lang/String;)V", text(name)); }

// The signature reads int, String, String, int: id, title, body, then the delay in seconds.
void setLocalNotificationJNI(int id, const char* title, const char* body, int seconds) {
    callVoid("setLocalNotification", "(ILjava/lang/String;Ljava/lang/String;I)V", id, text(title), text(body), seconds);
}

void cancelLocalNotificationJNI(int id) { callVoid("cancelLocalNotification", "(I)V", id); }
void cancelIssuedNotificationJNI(int id) { callVoid("cancelIssuedNotification", "(I)V", id); }

std::string getAlbumPathJNI() {
    return JniCall::callStaticString(kPXJniClassPath, "getAlbumPath", "()Ljava/lang/String;");
}

bool isQuillampOpenJNI() { return callBool("isQuillampOpen"); }
void showQuillampAlertJNI() { callVoid("showQuillampAlert", "()V"); }

bool isAppInstalledJNI(const char* packageName) {
    return JniCall::callStaticBoolean(kPXJniClassPath, "isAppInstalled", "(Ljava/lang/String;)Z", text(packageName));
}

std::string getAppVersionJNI() {
    return JniCall::callStaticString(kPXJniClassPath, "getAppVersion", "()Ljava/lang/String;");
}

void showPrivacyPolicyJNI() { callVoid("showPrivacyPolicy", "()V"); }

void openRewardUrlJNI(const char*, const char*, const char*, const char*, const char*) {}
