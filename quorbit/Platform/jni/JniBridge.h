// The SDK's bridge to Java: owns the Java VM, gives each native thread its environment
// (attaching it on first use and detaching it when the thread ends), keeps the application's
// class loader so that the SDK's Java classes can be found from any thread, looks up static
// methods and turns Java strings into UTF-8.
//
// Start-up order: the host's start hook calls setJavaVM once, before any other SDK code; the
// SDK's Java half then hands over a Context (setClassLoaderFrom). Until then every lookup fails
// softly with a log line.
#pragma once

#include <string>

#include <jni.h>

#include "quorbit/Platform/jni/JniMethodRef.h"

namespace quorbit {

class JniBridge {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed; null without a VM or
    // when the VM refuses.
    static JNIEnv* getEnv();
    static JNIEnv* cacheEnv(JavaVM* vm);

    // Keeps the class loader of an Android Context; false (and nothing changed) on failure.
    static bool setClassLoaderFrom(jobject context);

    // Static method lookup through the kept class loader. On success `ref` holds the environment,
    // a local class reference and the method id.
    static bool getStaticMethodInfo(JniMethodRef& ref, const char* className, const char* methodName,
                                    const char* signature);
    // The same for an instance method.
    static bool getMethodInfo(JniMethodRef& ref, const char* className, const char* methodName, const char* signature);
    // Instance method lookup through the system's class lookup (for the Context and the class
    // loader themselves).
    static bool getMethodInfo_DefaultClassLoader(JniMethodRef& ref, const char* className, const char* methodName,
                                                 const char* signature);

    // UTF-8 of a Java string; empty for null, without an environment, or for text with an
    // unpaired surrogate.
    static std::string jstring2string(jstring text);
};

// A local reference to the class, found through the kept class loader; null when not found.
jclass _getClassID(const char* className);
// The thread-key destructor: detaches the ending thread from the VM.
void _detachCurrentThread(void*);
// Strict UTF-16 to UTF-8 (a leading byte-order mark is read and dropped); false and `out` empty
// on an unpaired surrogate.
bool convertUTF16ToUTF8String(const std::u16string& in, std::string& out);

} // namespace quorbit
