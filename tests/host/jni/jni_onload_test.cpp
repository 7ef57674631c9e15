#include <gtest/gtest.h>

#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniStartHook.h"
#include "tests/support/jvm/JavaVm.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {
int g_hookCalls = 0;
JNIEnv* g_hookEnv = nullptr;
} // namespace

// The game's start hook as the start-up code will provide it; here it only records the call.
extern "C" void engine_android_app_init(JNIEnv* env) {
    ++g_hookCalls;
    g_hookEnv = env;
}

namespace {

TEST(JniOnLoad, KeepsTheVmAndCallsTheStartHookOnceWithTheLoadingThreadsEnvironment) {
    testkit::JavaVm& vm = testkit::JavaVm::instance();
    engine::JniHelper::resetForTesting();
    g_hookCalls = 0;
    EXPECT_EQ(JNI_OnLoad(vm.vm(), nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), vm.vm());
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(g_hookEnv, vm.env());
}

} // namespace
