#include "tests/support/jvm/JavaNatives.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/jvm/JavaStrings.h"
#include "tests/support/jvm/JavaVm.h"

namespace testkit {
namespace {

constexpr const char* kCaller = "com/lqt/testkit/NativeCaller";

// The JNI name mangling of a class or method name: '/' and '.' separate, '_' -> "_1",
// ';' -> "_2", '[' -> "_3", anything beyond ASCII letters and digits -> "_0xxxx".
std::string mangle(const std::string& text) {
    std::string out;
    for (char16_t unit : utf8ToUtf16(text)) {
        if (unit == '/' || unit == '.') {
            out += '_';
        } else if (unit == '_') {
            out += "_1";
        } else if (unit == ';') {
            out += "_2";
        } else if (unit == '[') {
            out += "_3";
        } else if ((unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9')) {
            out += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_0%04x", static_cast<unsigned>(unit));
            out += escaped;
        }
    }
    return out;
}

jobjectArray boxArguments(JNIEnv* env, const std::vector<JavaArg>& args) {
    JavaVm& vm = JavaVm::instance();
    jclass objectClass = vm.globalClass("java/lang/Object");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(args.size()), objectClass, nullptr);
    vm.throwIfException(env, "making the argument array");
    auto box = [&](const char* cls, const char* signature, jvalue value) -> jobject {
        jclass boxed = vm.globalClass(cls);
        jmethodID valueOf = env->GetStaticMethodID(boxed, "valueOf", signature);
        if (!valueOf) return nullptr; // its exception is pending
        return env->CallStaticObjectMethodA(boxed, valueOf, &value);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        jobject element = nullptr;
        jvalue v{};
        if (auto* b = std::get_if<bool>(&args[i])) {
            v.z = *b ? JNI_TRUE : JNI_FALSE;
            element = box("java/lang/Boolean", "(Z)Ljava/lang/Boolean;", v);
        } else if (auto* n = std::get_if<int>(&args[i])) {
            v.i = *n;
            element = box("java/lang/Integer", "(I)Ljava/lang/Integer;", v);
        } else if (auto* f = std::get_if<float>(&args[i])) {
            v.f = *f;
            element = box("java/lang/Float", "(F)Ljava/lang/Float;", v);
        } else if (auto* d = std::get_if<double>(&args[i])) {
            v.d = *d;
            element = box("java/lang/Double", "(D)Ljava/lang/Double;", v);
        } else if (auto* s = std::get_if<std::string>(&args[i])) {
            element = newJavaString(env, *s);
        }
        // A failed valueOf or string leaves an exception pending: no further JNI call but its
        // clearing may follow, and its result is no value to store.
        if (env->ExceptionCheck()) {
            const std::string text = JavaVm::takeException(env);
            if (element) env->DeleteLocalRef(element);
            env->DeleteLocalRef(array);
            throw std::runtime_error("testkit: boxing argument " + std::to_string(i) + ": " + text);
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        if (element) env->DeleteLocalRef(element);
    }
    vm.throwIfException(env, "boxing arguments");
    return array;
}

} // namespace

std::string JavaNatives::jniName(const std::string& className, const std::string& method,
                                 const std::string& signature) {
    std::string name = "Java_" + mangle(className) + "_" + mangle(method);
    if (!signature.empty()) {
        std::string arguments = signature.substr(1, signature.find(')') - 1);
        name += "__" + mangle(arguments);
    }
    return name;
}

void JavaNatives::bind(const std::string& className, const std::string& name, const std::string& signature,
                       void* function) {
    JavaVm& vm = JavaVm::instance();
    JNIEnv* env = vm.env();
    jclass cls = vm.globalClass(className);
    JNINativeMethod method{const_cast<char*>(name.c_str()), const_cast<char*>(signature.c_str()), function};
    env->RegisterNatives(cls, &method, 1);
    vm.throwIfException(env, "binding " + className + "." + name);
}

std::vector<std::string> JavaNatives::bindExported(const std::string& className) {
    JavaVm& vm = JavaVm::instance();
    JNIEnv* env = vm.env();
    jclass caller = vm.globalClass(kCaller);
    jmethodID list = env->GetStaticMethodID(caller, "nativeMethods", "(Ljava/lang/String;)[Ljava/lang/String;");
    jstring name = newJavaString(env, className);
    auto natives = static_cast<jobjectArray>(env->CallStaticObjectMethod(caller, list, name));
    env->DeleteLocalRef(name);
    vm.throwIfException(env, "listing the natives of " + className);

    std::vector<std::string> missing;
    jsize count = env->GetArrayLength(natives);
    for (jsize i = 0; i < count; ++i) {
        auto entry = static_cast<jstring>(env->GetObjectArrayElement(natives, i));
        std::string text = javaStringText(env, entry).value_or("");
        env->DeleteLocalRef(entry);
        std::size_t cut = text.find('\n');
        std::string method = text.substr(0, cut);
        std::string signature = text.substr(cut + 1);
        void* function = dlsym(RTLD_DEFAULT, jniName(className, method).c_str());
        if (!function) function = dlsym(RTLD_DEFAULT, jniName(className, method, signature).c_str());
        if (function) {
            bind(className, method, signature, function);
        } else {
            missing.push_back(method + " " + signature);
        }
    }
    env->DeleteLocalRef(natives);
    return missing;
}

JavaOutcome JavaNatives::call(const std::string& className, const std::string& method, const std::vector<JavaArg>& args) {
    JavaVm& vm = JavaVm::instance();
    JNIEnv* env = vm.env();
    jclass caller = vm.globalClass(kCaller);
    jmethodID callMethod = env->GetStaticMethodID(
        caller, "call", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
    jstring cls = newJavaString(env, className);
    jstring name = newJavaString(env, method);
    jobjectArray boxed = boxArguments(env, args);
    jobject result = env->CallStaticObjectMethod(caller, callMethod, cls, name, boxed);
    JavaOutcome outcome;
    outcome.exception = JavaVm::takeException(env);
    if (result) {
        jclass objectClass = vm.globalClass("java/lang/Object");
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallObjectMethod(result, toString));
        if (!env->ExceptionCheck()) outcome.value = javaStringText(env, text);
        env->ExceptionClear();
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(result);
    }
    env->DeleteLocalRef(boxed);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
    return outcome;
}

std::string JavaNatives::callOnThreads(int threads, int rounds, const std::string& className,
                                       const std::string& method, const std::vector<JavaArg>& args) {
    JavaVm& vm = JavaVm::instance();
    JNIEnv* env = vm.env();
    jclass caller = vm.globalClass(kCaller);
    jmethodID run = env->GetStaticMethodID(
        caller, "callOnThreads", "(IILjava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/String;");
    jstring cls = newJavaString(env, className);
    jstring name = newJavaString(env, method);
    jobjectArray boxed = boxArguments(env, args);
    auto failure = static_cast<jstring>(env->CallStaticObjectMethod(caller, run, threads, rounds, cls, name, boxed));
    std::string thrown = JavaVm::takeException(env);
    std::string out = thrown.empty() ? javaStringText(env, failure).value_or("") : thrown;
    if (failure) env->DeleteLocalRef(failure);
    env->DeleteLocalRef(boxed);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
    return out;
}

} // namespace testkit
