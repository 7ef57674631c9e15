// The embedded Java VM handed to the SDK the way the host does it: setJavaVM once, then the
// class loader of a Context; every test starts with an empty call record and settings store.
#pragma once

#include <gtest/gtest.h>

#include "quorbit/Platform/jni/JniBridge.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaNatives.h"
#include "tests/support/jvm/JavaVm.h"

namespace quorbit::testing {

class JniFixture : public ::testing::Test {
protected:
    static constexpr const char* kHelper = "com/taldo/morvigameshow/QBHelper";
    static constexpr const char* kUserDefault = "com/taldo/morvigameshow/QBUserDefault";

    void SetUp() override {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        static bool handedOver = [&vm] {
            JniBridge::setJavaVM(vm.vm());
            jobject context = vm.newContext();
            const bool kept = JniBridge::setClassLoaderFrom(context);
            vm.env()->DeleteGlobalRef(context);
            return kept;
        }();
        ASSERT_TRUE(handedOver);
        env = vm.env();
        testkit::JavaCallLog::reset();
        testkit::JavaNatives::call(kUserDefault, "clearAll");
    }

    JNIEnv* env = nullptr;
};

} // namespace quorbit::testing
