// The process's Java VM and what native code needs to reach Java from any thread.
//
// - setJavaVM runs once when the library loads (JNI_OnLoad). It also keeps the system class
//   loader, so classes can be found from native threads before the host hands a context over;
//   setClassLoaderFrom(context) switches to the application's loader (Context.getClassLoader).
// - getEnv gives the calling thread's environment. A thread the VM does not know is attached on
//   first use and detached when it ends; threads that Java started are left alone.
// - Lookups never leave a Java exception pending: a miss clears it, logs one line and answers
//   false or null. Classes are found through the kept loader, so lookups work on any thread.
// - The call helpers (JniCall.h) clear and log what a called method throws, and delete every local
//   reference they make.
// All functions may be called from any thread.
#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/jni/JniMethodInfo.h"

namespace engine {

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Null when there is no VM or the thread cannot be attached (logged).
    static JNIEnv* getEnv();

    // Takes the class loader of an android.content.Context; false (and nothing changed) when
    // the context has none.
    static bool setClassLoaderFrom(jobject context);

    // A local reference to the class ("com/zindle/morvi/template/PXJni"), or null (logged).
    static jclass findClass(const char* classPath);
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature);

    static std::string jstring2string(jstring text);

    // When an exception is pending: logs it with `where`, clears it and answers true.
    static bool clearException(JNIEnv* env, const char* where);

    // Forgets the VM and the loader, for tests that set a VM again.
    static void resetForTesting();
};

} // namespace engine
