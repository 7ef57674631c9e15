// The game's native start hook. The library-load hook (JNI_OnLoad of the game's shared library)
// keeps the Java VM with JniHelper::setJavaVM and then calls this once, on the loading thread,
// with that thread's environment. The library defines an empty one; the game's start-up code
// provides the real one.
#pragma once

#include <jni.h>

extern "C" void engine_android_app_init(JNIEnv* env);
