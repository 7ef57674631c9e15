// The Android stored settings: every operation is one static call of QBUserDefault.
#include "quorbit/Platform/jni/UserDefaultManager.h"

#include "quorbit/Platform/jni/JniStaticCall.h"

namespace quorbit {

UserDefaultManager* UserDefaultManager::getInstance() {
    static UserDefaultManager instance;
    return &instance;
}

bool UserDefaultManager::getBoolForKey(const char* key, bool defaultValue) {
    JniStaticCall call(kJavaClass, "getBoolForKey", "(Ljava/lang/String;Z)Z");
    if (!call.found()) return defaultValue;
    return call.callBool(defaultValue, call.string(key ? key : ""), static_cast<jboolean>(defaultValue));
}

int UserDefaultManager::getIntegerForKey(const char* key, int defaultValue) {
    JniStaticCall call(kJavaClass, "getIntegerForKey", "(Ljava/lang/String;I)I");
    if (!call.found()) return defaultValue;
    return call.callInt(defaultValue, call.string(key ? key : ""), static_cast<jint>(defaultValue));
}

float UserDefaultManager::getFloatForKey(const char* key, float defaultValue) {
    JniStaticCall call(kJavaClass, "getFloatForKey", "(Ljava/lang/String;F)F");
    if (!call.found()) return defaultValue;
    return call.callFloat(defaultValue, call.string(key ? key : ""), static_cast<jdouble>(defaultValue));
}

double UserDefaultManager::getDoubleForKey(const char* key, double defaultValue) {
    JniStaticCall call(kJavaClass, "getDoubleForKey", "(Ljava/lang/String;D)D");
    if (!call.found()) return defaultValue;
    return call.callDouble(defaultValue, call.string(key ? key : ""), static_cast<jdouble>(defaultValue));
}

std::string UserDefaultManager::getStringForKey(const char* key, const std::string& defaultValue) {
    JniStaticCall call(kJavaClass, "getStringForKey", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    if (!call.found()) return defaultValue;
    jstring jKey = call.string(key ? key : "");
    jstring jDefault = call.string(defaultValue);
    return call.callString(defaultValue, jKey, jDefault);
}

void UserDefaultManager::setBoolForKey(const char* key, bool value) {
    JniStaticCall call(kJavaClass, "setBoolForKey", "(Ljava/lang/String;Z)V");
    if (!call.found()) return;
    call.callVoid(call.string(key ? key : ""), static_cast<jboolean>(value));
}

void UserDefaultManager::setIntegerForKey(const char* key, int value) {
    JniStaticCall call(kJavaClass, "setIntegerForKey", "(Ljava/lang/String;I)V");
    if (!call.found()) return;
    call.callVoid(call.string(key ? key : ""), static_cast<jint>(value));
}

void UserDefaultManager::setFloatForKey(const char* key, float value) {
    JniStaticCall call(kJavaClass, "setFloatForKey", "(Ljava/lang/String;F)V");
    if (!call.found()) return;
    call.callVoid(call.string(key ? key : ""), static_cast<jdouble>(value));
}

void UserDefaultManager::setDoubleForKey(const char* key, double value) {
    JniStaticCall call(kJavaClass, "setDoubleForKey", "(Ljava/lang/String;D)V");
    if (!call.found()) return;
    call.callVoid(call.string(key ? key : ""), static_cast<jdouble>(value));
}

void UserDefaultManager::setStringForKey(const char* key, const std::string& value) {
    JniStaticCall call(kJavaClass, "setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.found()) return;
    jstring jKey = call.string(key ? key : "");
    jstring jValue = call.string(value);
    call.callVoid(jKey, jValue);
}

} // namespace quorbit
