// The natives of the Java banner view com.taldo.morvigameshow.QBStickeeShower: its display,
// click and close events, each with the eight values of the banner item it shows. They run on
// the Java thread of the event and hand the rebuilt item to the banner view's callback (which
// posts its work to the SDK main thread); an event without a callback is dropped.
#include <jni.h>

#include "quorbit/Base/Defines/AppStickeeItem.h"
#include "quorbit/Platform/StickeeShower.h"
#include "quorbit/Platform/jni/JniBridge.h"

namespace {

using quorbit::AppStickeeItem;
using quorbit::JniBridge;
using quorbit::StickeeShower;

// The local image path is not read: the SDK finds the picture itself.
AppStickeeItem itemOf(jstring package, jstring strip, jstring store, jboolean showClose, jint frames, jfloat speed,
                      jint tag) {
    AppStickeeItem item;
    item.setPackage(JniBridge::jstring2string(package));
    item.setScreenURL(JniBridge::jstring2string(strip));
    item.setStoreURL(JniBridge::jstring2string(store));
    item.setShowClose(showClose != JNI_FALSE);
    item.setStickeeFrames(static_cast<unsigned int>(frames));
    item.setStickeeSpeed(static_cast<float>(speed));
    item.setTag(static_cast<unsigned int>(tag));
    return item;
}

void deliver(StickeeShower::Callback (StickeeShower::*slot)() const, const AppStickeeItem& item) {
    StickeeShower::Callback callback = (StickeeShower::getInstance()->*slot)();
    if (callback) callback(item);
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_QBStickeeShower_onDisplay(JNIEnv*, jclass, jstring package,
                                                                              jstring strip, jstring store,
                                                                              jboolean showClose, jint frames,
                                                                              jfloat speed, jstring, jint tag) {
    deliver(&StickeeShower::getDidShowAppCallback, itemOf(package, strip, store, showClose, frames, speed, tag));
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_QBStickeeShower_onClick(JNIEnv*, jclass, jstring package,
                                                                            jstring strip, jstring store,
                                                                            jboolean showClose, jint frames,
                                                                            jfloat speed, jstring, jint tag) {
    deliver(&StickeeShower::getDidClickAppCallback, itemOf(package, strip, store, showClose, frames, speed, tag));
}

JNIEXPORT void JNICALL Java_com_taldo_morvigameshow_QBStickeeShower_onClose(JNIEnv*, jclass, jstring package,
                                                                            jstring strip, jstring store,
                                                                            jboolean showClose, jint frames,
                                                                            jfloat speed, jstring, jint tag) {
    deliver(&StickeeShower::getDidCloseAppCallback, itemOf(package, strip, store, showClose, frames, speed, tag));
}

} // extern "C"
