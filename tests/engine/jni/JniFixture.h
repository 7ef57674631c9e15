// The embedded VM handed to the engine's JNI utilities the way the host does it: the VM at load,
// then the application context for its class loader. Log lines are captured.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"

class JniFixture : public ::testing::Test {
protected:
    static constexpr const char* kPXJni = "com/zindle/morvi/template/PXJni";
    static constexpr const char* kProbe = "com/lqt/testkit/Probe";

    void SetUp() override {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        engine::JniHelper::setJavaVM(vm.vm());
        context_ = vm.newContext();
        ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(context_));
        testkit::JavaCallLog::reset();
        log_.emplace();
    }

    void TearDown() override {
        log_.reset();
        testkit::JavaCallLog::reset();
        testkit::JavaVm::instance().env()->DeleteGlobalRef(context_);
    }

    std::vector<std::string> lines() { return log_->texts(); }

    bool logged(const std::string& part) { return log_->contains(part); }

    JNIEnv* env() { return testkit::JavaVm::instance().env(); }

    jobject context_ = nullptr;

private:
    std::optional<engine::testing::LogCapture> log_;  // from SetUp to TearDown
};
