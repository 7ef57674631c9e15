#include "quorbit/Platform/jni/StickeeShowerAndroid.h"

#include "quorbit/Platform/jni/JniStaticCall.h"

namespace quorbit {

void StickeeShowerAndroid::setPosition(Position position) {
    StickeeShower::setPosition(position);
    JniStaticCall call(kJavaClass, "setPosition", "(I)V");
    call.callVoid(static_cast<jint>(position));
}

void StickeeShowerAndroid::show() {
    if (!getAppStickeeItem()) return;
    JniStaticCall call(kJavaClass, "show", "()V");
    call.callVoid();
}

void StickeeShowerAndroid::hide() {
    JniStaticCall call(kJavaClass, "hide", "()V");
    call.callVoid();
}

void StickeeShowerAndroid::setAppStickeeItem(const AppStickeeItem& item) {
    StickeeShower::setAppStickeeItem(item);
    JniStaticCall call(kJavaClass, "setAppStickeeItemByList",
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZIFLjava/lang/String;I)V");
    if (!call.found()) return;
    jstring package = call.string(item.getPackage());
    jstring strip = call.string(item.getScreenURL());
    jstring store = call.string(item.getStoreURL());
    jstring local = call.string(item.getLocalImagePath());
    call.callVoid(package, strip, store, static_cast<jboolean>(item.getShowClose() ? JNI_TRUE : JNI_FALSE),
                  static_cast<jint>(item.getStickeeFrames()), static_cast<jfloat>(item.getStickeeSpeed()), local,
                  static_cast<jint>(item.getTag()));
}

} // namespace quorbit
