// One call of a static Java method, the way every SDK call into Java goes: look the method up
// through JniBridge; when it cannot be found, call nothing and answer the fallback; otherwise
// call it with the arguments in Java order and delete the class reference and every Java string
// made for the call. A Java exception thrown by the method is cleared (and logged), so it never
// reaches the SDK's next JNI call or the Java caller of a native; the call then answers its
// fallback.
#pragma once

#include <string>
#include <vector>

#include <jni.h>

#include "quorbit/Platform/jni/JniMethodRef.h"

namespace quorbit {

class JniStaticCall {
public:
    JniStaticCall(const char* className, const char* methodName, const char* signature);
    ~JniStaticCall();
    JniStaticCall(const JniStaticCall&) = delete;
    JniStaticCall& operator=(const JniStaticCall&) = delete;

    bool found() const { return _found; }
    // A Java string of the UTF-8 text, deleted with the call.
    jstring string(const std::string& text);

    template <class... Args> void callVoid(Args... args) {
        if (!_found) return;
        _ref.env->CallStaticVoidMethod(_ref.classID, _ref.methodID, args...);
        threw();
    }
    template <class... Args> bool callBool(bool fallback, Args... args) {
        if (!_found) return fallback;
        const jboolean result = _ref.env->CallStaticBooleanMethod(_ref.classID, _ref.methodID, args...);
        return threw() ? fallback : result != JNI_FALSE;
    }
    template <class... Args> int callInt(int fallback, Args... args) {
        if (!_found) return fallback;
        const jint result = _ref.env->CallStaticIntMethod(_ref.classID, _ref.methodID, args...);
        return threw() ? fallback : static_cast<int>(result);
    }
    template <class... Args> float callFloat(float fallback, Args... args) {
        if (!_found) return fallback;
        const jfloat result = _ref.env->CallStaticFloatMethod(_ref.classID, _ref.methodID, args...);
        return threw() ? fallback : static_cast<float>(result);
    }
    template <class... Args> double callDouble(double fallback, Args... args) {
        if (!_found) return fallback;
        const jdouble result = _ref.env->CallStaticDoubleMethod(_ref.classID, _ref.methodID, args...);
        return threw() ? fallback : static_cast<double>(result);
    }
    // A returned Java string as UTF-8; null gives the empty string.
    template <class... Args> std::string callString(const std::string& fallback, Args... args) {
        if (!_found) return fallback;
        jobject result = _ref.env->CallStaticObjectMethod(_ref.classID, _ref.methodID, args...);
        if (threw()) return fallback;
        return takeString(result);
    }

private:
    bool threw();
    std::string takeString(jobject result);

    JniMethodRef _ref;
    bool _found = false;
    const char* _methodName;
    std::vector<jstring> _strings;
};

} // namespace quorbit
