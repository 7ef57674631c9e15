// The natives of the host's Java class com/zindle/morvi/template/AppConfig, exported by the
// standard JNI naming rule. Java calls them on its own threads: each reads under AppConfigLock
// and builds its Java string from a copy once the lock is given back.
#include <jni.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/AppConfig.h"
#include "services/AppConfigLock.h"
#include "engine/platform/jni/JniStrings.h"

namespace {

// The entry to show when it may be offered; the empty entry otherwise.
CustomCBData availableEntry() {
    AppConfigLock lock;
    CustomCBData entry = AppConfig::getInstance()->getCustomCBData();
    return entry.isAvailable() ? entry : CustomCBData::empty();
}

std::string availableImagePath() {
    AppConfigLock lock;
    CustomCBData entry = AppConfig::getInstance()->getCustomCBData();
    return entry.isAvailable() ? entry.getLocalImagePath() : std::string();
}

// Toward zero, held inside int's range: a float at or beyond its edge has no int to become.
jint truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole >= static_cast<double>(std::numeric_limits<jint>::max())) return std::numeric_limits<jint>::max();
    if (whole <= static_cast<double>(std::numeric_limits<jint>::min())) return std::numeric_limits<jint>::min();
    return static_cast<jint>(whole);
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_zindle_morvi_template_AppConfig_getIsStickee(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getIsStickee() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_zindle_morvi_template_AppConfig_getIsFriendGame(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getIsFriendGame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_com_zindle_morvi_template_AppConfig_getFriendGameRate(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getFriendGameRate();
}

JNIEXPORT jboolean JNICALL Java_com_zindle_morvi_template_AppConfig_getIsMoreGame(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getIsMoreGame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_com_zindle_morvi_template_AppConfig_getShowCBRateMiniGame(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getShowCBRateMiniGame();
}

JNIEXPORT jfloat JNICALL Java_com_zindle_morvi_template_AppConfig_getShowCBRateGame(JNIEnv*, jclass) {
    return AppConfig::getInstance()->getShowCBRateGame();
}

JNIEXPORT jint JNICALL Java_com_zindle_morvi_template_AppConfig_getHBannerShowTime(JNIEnv*, jclass) {
    return truncateToInt(AppConfig::getInstance()->getHBannerShowTime());
}

JNIEXPORT jint JNICALL Java_com_zindle_morvi_template_AppConfig_getCustomCBDataTheId(JNIEnv*, jclass) {
    return availableEntry().id;
}

JNIEXPORT jstring JNICALL Java_com_zindle_morvi_template_AppConfig_getCustomCBDataName(JNIEnv* env, jclass) {
    return engine::newJavaString(env, availableEntry().name);
}

JNIEXPORT jstring JNICALL Java_com_zindle_morvi_template_AppConfig_getCustomCBDataBundleId(JNIEnv* env, jclass) {
    return engine::newJavaString(env, availableEntry().bundleId);
}

JNIEXPORT jstring JNICALL Java_com_zindle_morvi_template_AppConfig_getCustomCBDataStoreURL(JNIEnv* env, jclass) {
    return engine::newJavaString(env, availableEntry().storeURL);
}

JNIEXPORT jstring JNICALL Java_com_zindle_morvi_template_AppConfig_getCustomCBDataLocalImagePath(JNIEnv* env,
                                                                                                 jclass) {
    return engine::newJavaString(env, availableImagePath());
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_AppConfig_setCurrentCustomCBShowed(JNIEnv*, jclass) {
    AppConfig::getInstance()->setCurrentCustomCBShowed();
}

} // extern "C"
