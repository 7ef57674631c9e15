// Calling a static Java method in one line: look it up (JniHelper), convert the arguments, call,
// clear and log what it throws, delete the local references made, convert the result.
//
//   JniCall::callStaticVoid("com/zindle/morvi/template/PXJni", "showAD", "(Z)V", true);
//   std::string v = JniCall::callStaticString(kPXJni, "getAppVersion", "()Ljava/lang/String;");
//
// Arguments: bool, int, float, double, long long, std::string / const char* (a new Java string;
// a null const char* passes null) and jobject (passed as it is). When the method cannot be found
// nothing is called and the neutral result comes back: false, 0, 0.0f, "". The signature must
// match the arguments; it is the caller's contract with the Java side.
#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStrings.h"

namespace engine {

class JniCall {
public:
    template <typename... Args>
    static void callStaticVoid(const char* classPath, const char* method, const char* signature, Args&&... args) {
        invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            env->CallStaticVoidMethodA(c, m, a);
            return 0;
        }, 0, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static bool callStaticBoolean(const char* classPath, const char* method, const char* signature, Args&&... args) {
        return invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            return env->CallStaticBooleanMethodA(c, m, a) != JNI_FALSE;
        }, false, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static int callStaticInt(const char* classPath, const char* method, const char* signature, Args&&... args) {
        return invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            return static_cast<int>(env->CallStaticIntMethodA(c, m, a));
        }, 0, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static float callStaticFloat(const char* classPath, const char* method, const char* signature, Args&&... args) {
        return invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            return static_cast<float>(env->CallStaticFloatMethodA(c, m, a));
        }, 0.0f, std::forward<Args>(args)...);
    }

    template <typename... Args>
    static double callStaticDouble(const char* classPath, const char* method, const char* signature, Args&&... args) {
        return invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            return static_cast<double>(env->CallStaticDoubleMethodA(c, m, a));
        }, 0.0, std::forward<Args>(args)...);
    }

    // A null Java answer gives "".
    template <typename... Args>
    static std::string callStaticString(const char* classPath, const char* method, const char* signature,
                                        Args&&... args) {
        return invoke(classPath, method, signature, [](JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(c, m, a));
            if (env->ExceptionCheck()) return std::string();
            std::string out = javaStringToUtf8(env, text);
            if (text) env->DeleteLocalRef(text);
            return out;
        }, std::string(), std::forward<Args>(args)...);
    }

private:
    // The local references made for one call's arguments, deleted when the call is over.
    struct Arguments {
        JNIEnv* env;
        std::vector<jvalue> values;
        std::vector<jobject> made;
        ~Arguments() {
            for (jobject ref : made) env->DeleteLocalRef(ref);
        }
        void add(bool v) { values.emplace_back().z = v ? JNI_TRUE : JNI_FALSE; }
        void add(int v) { values.emplace_back().i = v; }
        void add(float v) { values.emplace_back().f = v; }
        void add(double v) { values.emplace_back().d = v; }
        void add(long long v) { values.emplace_back().j = v; }
        void add(jobject v) { values.emplace_back().l = v; }
        void add(const std::string& v) { addString(newJavaString(env, v)); }
        void add(const char* v) { addString(v ? newJavaString(env, v) : nullptr); }
        void addString(jstring s) {
            values.emplace_back().l = s;
            if (s) made.push_back(s);
        }
    };

    template <typename Call, typename Result, typename... Args>
    static Result invoke(const char* classPath, const char* method, const char* signature, Call call, Result neutral,
                         Args&&... args) {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, classPath, method, signature)) return neutral;
        Result result = neutral;
        {
            Arguments arguments{info.env, {}, {}};
            arguments.values.reserve(sizeof...(Args) + 1);
            (arguments.add(std::forward<Args>(args)), ...);
            arguments.values.emplace_back(); // never read; keeps data() valid with no arguments
            result = call(info.env, info.classID, info.methodID, arguments.values.data());
            std::string where = std::string(classPath) + "." + method;
            if (JniHelper::clearException(info.env, where.c_str())) result = neutral;
        }
        info.env->DeleteLocalRef(info.classID);
        return result;
    }
};

} // namespace engine
