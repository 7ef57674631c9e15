#include "engine/platform/jni/JniHelper.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"

namespace engine {
namespace {

constexpr jint kVersion = JNI_VERSION_1_6;

// Written at start (and by tests), read by every thread. A replaced loader's global reference is
// kept, never deleted: another thread may still be calling it.
struct State {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    std::vector<jobject> retiredLoaders;
    // What was said about calls made without a VM (a host with no Java side, the desktop
    // program): once per method, not once per call.
    std::set<std::string> saidWithoutVm;
};

State& state() {
    static State* s = new State; // lives past static destruction: threads may end after main
    return *s;
}

pthread_key_t g_attachedKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Runs as a thread that this helper attached ends.
void detachAtThreadEnd(void* vmPointer) {
    static_cast<JavaVM*>(vmPointer)->DetachCurrentThread();
}

void createKey() { pthread_key_create(&g_attachedKey, detachAtThreadEnd); }

JavaVM* currentVM() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().vm;
}

// True the first time `what` is said without a VM.
bool firstTimeWithoutVm(const std::string& what) {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().saidWithoutVm.insert(what).second;
}

std::string exceptionText(JNIEnv* env, jthrowable thrown) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (!throwable) {
        env->ExceptionClear();
        return "unknown exception";
    }
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    std::string out = env->ExceptionCheck() ? "unknown exception" : javaStringToUtf8(env, text);
    env->ExceptionClear();
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(throwable);
    return out;
}

// Keeps `loader` (a local reference) as the class loader for lookups.
bool keepLoader(JNIEnv* env, jobject loader) {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                                      : nullptr;
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (!loadClass) {
        JniHelper::clearException(env, "ClassLoader.loadClass lookup");
        return false;
    }
    jobject global = env->NewGlobalRef(loader);
    std::lock_guard<std::mutex> lock(state().mutex);
    if (state().loader) state().retiredLoaders.push_back(state().loader);
    state().loader = global;
    state().loadClass = loadClass;
    return true;
}

void keepSystemLoader(JNIEnv* env) {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getSystem = loaderClass ? env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;")
                                      : nullptr;
    jobject loader = getSystem ? env->CallStaticObjectMethod(loaderClass, getSystem) : nullptr;
    if (!JniHelper::clearException(env, "ClassLoader.getSystemClassLoader") && loader) keepLoader(env, loader);
    if (loader) env->DeleteLocalRef(loader);
    if (loaderClass) env->DeleteLocalRef(loaderClass);
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    pthread_once(&g_keyOnce, createKey);
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().vm = vm;
    }
    engine::log("JniHelper: Java VM %p kept on thread %ld", static_cast<void*>(vm), static_cast<long>(syscall(SYS_gettid)));
    if (JNIEnv* env = vm ? getEnv() : nullptr) keepSystemLoader(env);
}

JavaVM* JniHelper::getJavaVM() { return currentVM(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = currentVM();
    if (!vm) {
        if (firstTimeWithoutVm("")) engine::log("JniHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        engine::log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    std::string name = "native-" + std::to_string(static_cast<long>(syscall(SYS_gettid)));
    JavaVMAttachArgs args{kVersion, name.data(), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        engine::log("JniHelper: AttachCurrentThread failed");
        return nullptr;
    }
    pthread_once(&g_keyOnce, createKey);
    pthread_setspecific(g_attachedKey, vm);
    return env;
}

bool JniHelper::setClassLoaderFrom(jobject context) {
    JNIEnv* env = getEnv();
    if (!env || !context) return false;
    jclass contextClass = env->GetObjectClass(context);
    jmethodID getClassLoader = env->GetMethodID(contextClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(contextClass);
    if (!getClassLoader) {
        clearException(env, "Context.getClassLoader lookup");
        return false;
    }
    jobject loader = env->CallObjectMethod(context, getClassLoader);
    if (clearException(env, "Context.getClassLoader") || !loader) {
        engine::log("JniHelper: the context gave no class loader");
        return false;
    }
    bool kept = keepLoader(env, loader);
    env->DeleteLocalRef(loader);
    return kept;
}

jclass JniHelper::findClass(const char* classPath) {
    if (!classPath) return nullptr;
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        loader = state().loader;
        loadClass = state().loadClass;
    }
    if (!loader) {
        engine::log("JniHelper: no class loader to find %s", classPath);
        return nullptr;
    }
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = newJavaString(env, dotted);
    auto cls = name ? static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name)) : nullptr;
    if (name) env->DeleteLocalRef(name);
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        if (cls) env->DeleteLocalRef(cls);
        engine::log("JniHelper: Failed to find class %s", classPath);
        return nullptr;
    }
    return cls;
}

static bool lookUp(JniMethodInfo& info, const char* classPath, const char* methodName, const char* signature,
                   bool isStatic) {
    if (!classPath || !methodName || !signature) return false;
    if (!currentVM()) {
        std::string what = std::string(classPath) + "." + methodName + signature;
        if (firstTimeWithoutVm(what))
            engine::log("JniHelper: no Java VM, so %s is not called (said once)", what.c_str());
        return false;
    }
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    jclass cls = JniHelper::findClass(classPath);
    if (!cls) return false;
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                            : env->GetMethodID(cls, methodName, signature);
    if (!id || env->ExceptionCheck()) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        engine::log("JniHelper: Failed to find %smethod %s%s in %s", isStatic ? "static " : "", methodName, signature,
                    classPath);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    return lookUp(info, classPath, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                              const char* signature) {
    return lookUp(info, classPath, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) return {};
    return javaStringToUtf8(getEnv(), text);
}

bool JniHelper::clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = exceptionText(env, thrown);
    env->DeleteLocalRef(thrown);
    engine::log("JniHelper: %s threw %s", where ? where : "Java", text.c_str());
    return true;
}

void JniHelper::resetForTesting() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().vm = nullptr;
    if (state().loader) state().retiredLoaders.push_back(state().loader);
    state().loader = nullptr;
    state().loadClass = nullptr;
    state().saidWithoutVm.clear();
}

} // namespace engine
