// The natives of the Java class com.taldo.morvigameshow.MorviGameShow: the SDK's Java half drives
// the public API, the main loop and the lifecycle through them. The thread that calls
// nativeMainLoop is the SDK main thread.
#include <jni.h>

#include "quorbit/Managers/FrameClock.h"
#include "quorbit/MorviGameShow.h"
#include "quorbit/Platform/LifecycleHooks.h"
#include "quorbit/Platform/jni/AndroidDelegate.h"
#include "quorbit/Platform/jni/JniBridge.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_taldo_morvigameshow_MorviGameShow_start(JNIEnv*, jclass) {
    return MorviGameShow::startWithDelegate(AndroidDelegate::getInstance()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_cacheInterstitial(JNIEnv*, jclass) {
    MorviGameShow::cacheInterstitial();
}

JNIEXPORT jboolean JNICALL Java_com_taldo_morvigameshow_MorviGameShow_hasInterstitial(JNIEnv*, jclass) {
    return MorviGameShow::hasInterstitial() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_showInterstitial(JNIEnv*, jclass) {
    MorviGameShow::showInterstitial();
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_cacheStickee(JNIEnv*, jclass) {
    MorviGameShow::cacheStickee();
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_showStickee(JNIEnv*, jclass, jint position) {
    MorviGameShow::showStickee(static_cast<MorviGameShow::StickeePosition>(position));
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_hideStickee(JNIEnv*, jclass) {
    MorviGameShow::hideStickee();
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_nativeMainLoop(JNIEnv*, jclass) {
    quorbit::FrameClock::tick();
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_nativeSetContext(JNIEnv*, jclass, jobject context) {
    quorbit::JniBridge::setClassLoaderFrom(context);
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_nativeOnPause(JNIEnv*, jclass) {
    quorbit::LifecycleHooks::runSleep();
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_MorviGameShow_nativeOnResume(JNIEnv*, jclass) {
    quorbit::FrameClock::markResume();
    quorbit::LifecycleHooks::runWeakup();
}

} // extern "C"
