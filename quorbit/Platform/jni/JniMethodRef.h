// What a method lookup gives its caller: the calling thread's environment, a local reference to
// the class (the caller deletes it after the call) and the method id.
#pragma once

#include <jni.h>

namespace quorbit {

struct JniMethodRef {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

} // namespace quorbit
