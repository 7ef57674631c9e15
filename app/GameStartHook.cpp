// The native start hook the library-load hook calls on the Java thread that loads the library:
// hands the Java VM to the promotion SDK and creates the application delegate, which the
// engine's application object keeps for the life of the process.
#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStartHook.h"
#include "quorbit/Platform/jni/JniBridge.h"

extern "C" void engine_android_app_init(JNIEnv* /*env*/) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "engine_android_app_init");
    quorbit::JniBridge::setJavaVM(engine::JniHelper::getJavaVM());
    // No analytics kit with a JNI side of its own is linked into this build; the VM goes to the
    // SDK alone.
    new GameApplication();
}
