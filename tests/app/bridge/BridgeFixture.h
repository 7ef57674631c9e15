// The embedded Java VM handed to the engine the way the host does it (the VM, then the
// application context for its class loader), with the stand-ins' call record cleared around
// each test and the debug log captured.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "tests/support/jvm/JavaCallLog.h"
#include "tests/support/jvm/JavaVm.h"

class BridgeFixture : public ::testing::Test {
protected:
    static constexpr const char* kPXJni = "com/zindle/morvi/template/PXJni";

    void SetUp() override {
        testkit::JavaVm& vm = testkit::JavaVm::instance();
        engine::JniHelper::setJavaVM(vm.vm());
        context_ = vm.newContext();
        ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(context_));
        testkit::JavaCallLog::reset();
        previousSink_ = engine::setLogSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            lines_.push_back(line.text);
        });
    }

    void TearDown() override {
        engine::setLogSink(previousSink_);
        testkit::JavaCallLog::reset();
        env()->DeleteGlobalRef(context_);
    }

    JNIEnv* env() { return testkit::JavaVm::instance().env(); }
    bool exceptionPending() { return env()->ExceptionCheck() == JNI_TRUE; }

    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return lines_;
    }
    void clearLog() {
        std::lock_guard<std::mutex> lock(logMutex_);
        lines_.clear();
    }

private:
    jobject context_ = nullptr;
    engine::LogSink previousSink_;
    std::mutex logMutex_;
    std::vector<std::string> lines_;
};
