// The library-load hook of the game's shared library: the host's Java side loads the library, the
// VM calls this on the loading thread. It keeps the VM for the engine's JNI utilities and hands
// over to the game's start hook.
#include <jni.h>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStartHook.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) {
        engine::log("JNI_OnLoad: no environment on the loading thread");
        return JNI_ERR;
    }
    engine_android_app_init(env);
    return JNI_VERSION_1_6;
}
