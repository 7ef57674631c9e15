#include "tests/support/jvm/JavaVm.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "tests/support/jvm/JavaStrings.h"

#ifndef LQT_STANDINS_JAR
#error "LQT_STANDINS_JAR must name the stand-ins jar"
#endif

namespace testkit {
namespace {

// Detaches a thread that the test kit attached when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

std::mutex& classMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

JavaVm& JavaVm::instance(const Options& options) {
    static JavaVm vm(options);
    return vm;
}

JavaVm& JavaVm::instance() { return instance(Options{}); }

JavaVm::JavaVm(const Options& options) {
    std::vector<std::string> texts = {
        std::string("-Djava.class.path=") + LQT_STANDINS_JAR,
        "-Djava.awt.headless=true",
        "-Xrs",               // leave SIGINT, SIGTERM and SIGQUIT to the test runner
        "-Xmx128m",
        "-XX:+UseSerialGC",   // few VM threads: several test binaries run at once
        "-XX:TieredStopAtLevel=1",
        "-XX:+DisableAttachMechanism", // no attach listener thread: nothing attaches to a test
    };
    if (options.checkJni) texts.push_back("-Xcheck:jni");
    texts.insert(texts.end(), options.extra.begin(), options.extra.end());
    std::vector<JavaVMOption> vmOptions;
    for (auto& text : texts) vmOptions.push_back(JavaVMOption{text.data(), nullptr});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args) != JNI_OK || !vm_)
        throw std::runtime_error("testkit: the Java VM did not start");
}

JNIEnv* JavaVm::env() const {
    JNIEnv* env = nullptr;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED || vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        throw std::runtime_error("testkit: cannot attach this thread to the Java VM");
    t_attached.vm = vm_;
    return env;
}

std::string JavaVm::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    env->ExceptionClear();
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    std::string out = env->ExceptionCheck() ? "exception" : javaStringText(env, text).value_or("exception");
    env->ExceptionClear();
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    return out;
}

void JavaVm::throwIfException(JNIEnv* env, const std::string& what) const {
    std::string text = takeException(env);
    if (!text.empty()) throw std::runtime_error("testkit: " + what + ": " + text);
}

jclass JavaVm::globalClass(const std::string& slashName) const {
    static std::map<std::string, jclass> classes;
    std::lock_guard<std::mutex> lock(classMutex());
    auto found = classes.find(slashName);
    if (found != classes.end()) return found->second;
    JNIEnv* e = env();
    jclass local = e->FindClass(slashName.c_str());
    throwIfException(e, "no class " + slashName);
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    classes.emplace(slashName, global);
    return global;
}

jobject JavaVm::newContext() const {
    JNIEnv* e = env();
    jclass contextClass = globalClass("android/content/Context");
    jmethodID constructor = e->GetMethodID(contextClass, "<init>", "()V");
    jobject local = e->NewObject(contextClass, constructor);
    throwIfException(e, "new Context");
    jobject global = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return global;
}

} // namespace testkit
