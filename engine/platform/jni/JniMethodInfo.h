// One method lookup: the calling thread's environment, a local reference to the class (the caller
// deletes it after the call) and the method id. Lives for one call on one thread.
#pragma once

#include <jni.h>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

} // namespace engine
