// The start hook the library carries until the game provides its own (a strong definition in the
// game library, linked whole into the shared library, replaces this one).
#include "engine/platform/jni/JniStartHook.h"

extern "C" __attribute__((weak)) void engine_android_app_init(JNIEnv* /*env*/) {}
