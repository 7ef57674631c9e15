#include "quorbit/Platform/jni/JniBridge.h"

#include <atomic>
#include <pthread.h>
#include <sstream>
#include <thread>

#include "quorbit/Base/Defines/Console.h"

namespace quorbit {
namespace {

// Written once at start-up (the VM, the class loader and loadClass), read afterwards.
std::atomic<JavaVM*> gVM{nullptr};
jobject gClassLoader = nullptr;
jmethodID gLoadClassMethod = nullptr;

pthread_key_t gEnvKey;
pthread_once_t gEnvKeyOnce = PTHREAD_ONCE_INIT;
std::atomic<bool> gEnvKeyReady{false};

void createEnvKey() {
    if (pthread_key_create(&gEnvKey, _detachCurrentThread) == 0) gEnvKeyReady = true;
}

std::string threadName() {
    std::ostringstream out;
    out << std::this_thread::get_id();
    return out.str();
}

} // namespace

void JniBridge::setJavaVM(JavaVM* vm) {
    Console::log("JniBridge::setJavaVM(%p), pthread_self() = %s", static_cast<void*>(vm), threadName().c_str());
    gVM = vm;
    pthread_once(&gEnvKeyOnce, createEnvKey);
}

JavaVM* JniBridge::getJavaVM() {
    Console::log("JniBridge::getJavaVM(), pthread_self() = %s", threadName().c_str());
    return gVM;
}

JNIEnv* JniBridge::getEnv() {
    // Before setJavaVM there is neither a VM nor a thread key to read.
    if (!gEnvKeyReady) return nullptr;
    auto* env = static_cast<JNIEnv*>(pthread_getspecific(gEnvKey));
    if (env) return env;
    return cacheEnv(gVM);
}

JNIEnv* JniBridge::cacheEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    switch (result) {
    case JNI_OK: break;
    case JNI_EDETACHED:
#ifdef __ANDROID__
        if (vm->AttachCurrentThread(&env, nullptr) < 0) {
#else
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) {
#endif
            Console::log("Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        break;
    case JNI_EVERSION: Console::log("JNI interface version 1.4 not supported"); [[fallthrough]];
    default: Console::log("Failed to get the environment using GetEnv()"); return nullptr;
    }
    pthread_once(&gEnvKeyOnce, createEnvKey);
    if (gEnvKeyReady) pthread_setspecific(gEnvKey, env);
    return env;
}

bool JniBridge::setClassLoaderFrom(jobject context) {
    JniMethodRef getClassLoader;
    if (!getMethodInfo_DefaultClassLoader(getClassLoader, "android/content/Context", "getClassLoader",
                                          "()Ljava/lang/ClassLoader;")) {
        return false;
    }
    JNIEnv* env = getClassLoader.env;
    jobject loader = context ? env->CallObjectMethod(context, getClassLoader.methodID) : nullptr;
    env->DeleteLocalRef(getClassLoader.classID);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!loader) return false;

    JniMethodRef loadClass;
    if (!getMethodInfo_DefaultClassLoader(loadClass, "java/lang/ClassLoader", "loadClass",
                                          "(Ljava/lang/String;)Ljava/lang/Class;")) {
        env->DeleteLocalRef(loader);
        return false;
    }
    env->DeleteLocalRef(loadClass.classID);
    jobject kept = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    if (gClassLoader) env->DeleteGlobalRef(gClassLoader);
    gClassLoader = kept;
    gLoadClassMethod = loadClass.methodID;
    return true;
}

jclass _getClassID(const char* className) {
    if (!className) return nullptr;
    JNIEnv* env = JniBridge::getEnv();
    jclass found = nullptr;
    if (env && gClassLoader && gLoadClassMethod) {
        jstring name = env->NewStringUTF(className);
        found = static_cast<jclass>(env->CallObjectMethod(gClassLoader, gLoadClassMethod, name));
        // Checked before any further JNI call, as JNI requires after a call into Java.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            if (found) env->DeleteLocalRef(found);
            found = nullptr;
        }
        env->DeleteLocalRef(name);
    }
    if (!found) Console::log("Classloader failed to find class of %s", className);
    return found;
}

void _detachCurrentThread(void*) {
    JavaVM* vm = JniBridge::getJavaVM();
    if (vm) vm->DetachCurrentThread();
}

namespace {

// The shared second half of every lookup: the method on a class already found. A miss clears the
// pending exception and gives the class reference back, so the thread's next JNI call is legal.
bool fillMethodRef(JniMethodRef& ref, JNIEnv* env, jclass classID, const char* className, const char* methodName,
                   const char* signature, bool isStatic) {
    if (!classID) {
        Console::log("Failed to find class %s", className);
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = isStatic ? env->GetStaticMethodID(classID, methodName, signature)
                                  : env->GetMethodID(classID, methodName, signature);
    if (!methodID) {
        if (isStatic) Console::log("Failed to find static method id of %s", methodName);
        else Console::log("Failed to find method id of %s", methodName);
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    ref.env = env;
    ref.classID = classID;
    ref.methodID = methodID;
    return true;
}

} // namespace

bool JniBridge::getStaticMethodInfo(JniMethodRef& ref, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) {
        Console::log("Failed to get JNIEnv");
        return false;
    }
    return fillMethodRef(ref, env, _getClassID(className), className, methodName, signature, true);
}

bool JniBridge::getMethodInfo(JniMethodRef& ref, const char* className, const char* methodName, const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    return fillMethodRef(ref, env, _getClassID(className), className, methodName, signature, false);
}

bool JniBridge::getMethodInfo_DefaultClassLoader(JniMethodRef& ref, const char* className, const char* methodName,
                                                 const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    return fillMethodRef(ref, env, env->FindClass(className), className, methodName, signature, false);
}

std::string JniBridge::jstring2string(jstring text) {
    if (!text) return std::string();
    JNIEnv* env = getEnv();
    if (!env) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return std::string();
    std::u16string utf16(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    std::string utf8;
    if (!convertUTF16ToUTF8String(utf16, utf8)) return std::string();
    return utf8;
}

} // namespace quorbit
