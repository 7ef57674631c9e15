// The embedded Java VM handed to the engine the way the host does it (the VM, then the
// application context for its class loader), with the stand-ins' record cleared on the way in
// and out. One per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"

class JavaHost {
public:
    JavaHost() {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        engine::JniHelper::setJavaVM(vm.vm());
        context_ = vm.newContext();
        EXPECT_TRUE(engine::JniHelper::setClassLoaderFrom(context_));
        testkit::JavaCallLog::reset();
    }
    ~JavaHost() {
        testkit::JavaCallLog::reset();
        env()->DeleteGlobalRef(context_);
    }
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    static JNIEnv* env() { return testkit::JavaVm::instance().env(); }
    static bool exceptionPending() { return env()->ExceptionCheck() == JNI_TRUE; }

private:
    jobject context_ = nullptr;
};
