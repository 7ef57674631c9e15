#include "quorbit/Platform/jni/AndroidDelegate.h"

#include "quorbit/Platform/jni/JniStaticCall.h"

namespace {

using quorbit::JniStaticCall;

// Made by static initialisation when the library loads; lives until the process ends.
AndroidDelegate gInstance;

void report(const char* method) {
    JniStaticCall call(AndroidDelegate::kJavaClass, method, "()V");
    call.callVoid();
}

} // namespace

AndroidDelegate* AndroidDelegate::getInstance() { return &gInstance; }

bool AndroidDelegate::shouldDisplayInterstitial() {
    JniStaticCall call(kJavaClass, "shouldDisplayInterstitial", "()Z");
    return call.callBool(false);
}

void AndroidDelegate::didDisplayInterstitial() { report("didDisplayInterstitial"); }
void AndroidDelegate::didCloseInterstitial() { report("didCloseInterstitial"); }
void AndroidDelegate::didClickInterstitial() { report("didClickInterstitial"); }
void AndroidDelegate::didDisplayStickee() { report("didDisplayStickee"); }
void AndroidDelegate::didCloseStickee() { report("didCloseStickee"); }
void AndroidDelegate::didClickStickee() { report("didClickStickee"); }

void AndroidDelegate::didReciveError(const std::string& name, const std::string& event, const std::string& reason) {
    JniStaticCall call(kJavaClass, "didReciveError", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.found()) return;
    jstring jName = call.string(name);
    jstring jEvent = call.string(event);
    jstring jReason = call.string(reason);
    call.callVoid(jName, jEvent, jReason);
}
