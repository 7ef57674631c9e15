#include "quorbit/Platform/jni/JniStaticCall.h"

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Platform/jni/JniBridge.h"

namespace quorbit {

JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature)
    : _methodName(methodName) {
    _found = JniBridge::getStaticMethodInfo(_ref, className, methodName, signature);
}

JniStaticCall::~JniStaticCall() {
    if (!_found) return;
    for (jstring s : _strings)
        _ref.env->DeleteLocalRef(s);
    _ref.env->DeleteLocalRef(_ref.classID);
}

jstring JniStaticCall::string(const std::string& text) {
    if (!_found) return nullptr;
    jstring s = _ref.env->NewStringUTF(text.c_str());
    _strings.push_back(s);
    return s;
}

bool JniStaticCall::threw() {
    if (!_ref.env->ExceptionCheck()) return false;
    _ref.env->ExceptionClear();
    Console::log("Java method %s threw an exception", _methodName ? _methodName : "");
    return true;
}

std::string JniStaticCall::takeString(jobject result) {
    if (!result) return std::string();
    auto text = static_cast<jstring>(result);
    std::string utf8 = JniBridge::jstring2string(text);
    _ref.env->DeleteLocalRef(text);
    return utf8;
}

} // namespace quorbit
