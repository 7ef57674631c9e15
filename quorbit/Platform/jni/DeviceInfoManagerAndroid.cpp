#include "quorbit/Platform/jni/DeviceInfoManagerAndroid.h"

#include "quorbit/Platform/LifecycleHooks.h"
#include "quorbit/Platform/jni/JniStaticCall.h"

namespace quorbit {
namespace {

std::string helperString(const char* method) {
    JniStaticCall call(DeviceInfoManagerAndroid::kJavaClass, method, "()Ljava/lang/String;");
    return call.callString(std::string());
}

int helperInt(const char* method) {
    JniStaticCall call(DeviceInfoManagerAndroid::kJavaClass, method, "()I");
    return call.callInt(0);
}

} // namespace

std::string DeviceInfoManagerAndroid::getDeviceId() { return helperString("getDeviceId"); }
int DeviceInfoManagerAndroid::getDeviceWidth() { return helperInt("getDeviceWidth"); }
int DeviceInfoManagerAndroid::getDeviceHeight() { return helperInt("getDeviceHeight"); }
std::string DeviceInfoManagerAndroid::getPackageName() { return helperString("getPackageName"); }
std::string DeviceInfoManagerAndroid::getCountry() { return convertCountry(helperString("getCountry")); }

void DeviceInfoManagerAndroid::openStoreURL(const std::string& package, const std::string& storeURL) {
    JniStaticCall call(kJavaClass, "openStoreURL", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.found()) return;
    jstring jPackage = call.string(package);
    jstring jStore = call.string(storeURL);
    call.callVoid(jPackage, jStore);
}

void DeviceInfoManagerAndroid::setWeakupCallback(const Hook& hook) { LifecycleHooks::addWeakup(hook); }
void DeviceInfoManagerAndroid::setSleepCallback(const Hook& hook) { LifecycleHooks::addSleep(hook); }

} // namespace quorbit
